#pragma once
// The conveyor screen's mediator. Each opening goes behind the curtain: the
// screen turns opaque again once the curtain is down, and a second later the
// patient's intro line plays and the belt starts with the patient's tools (at
// their saved skins, in tools-configuration order) among every skin of the
// other tools. The checklist slides in when the intro ends, or at the first
// right pick. Done (all collected or skipped): the save is written and the game
// goes to "runner" behind the curtain. Back returns to the patient choice.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/Routine.h"
#include "game/shell/BaseScreenMediator.h"
#include "game/treatment/conveyor/ConveyorScreenView.h"
#include "game/treatment/conveyor/LineView.h"

namespace QuenbyKids::Molari::Core {
class MainGameContext;
class FakeLoaderSignal;
class OnBannerShownSignal;
namespace Config {
class IToolsConfigModel;
}
namespace Models {
class IPatientModel;
class IRemoteConfigModel;
}
namespace Services {
class IRandomSource;
}
}  // namespace QuenbyKids::Molari::Core

namespace QuenbyKids::Molari::Saving {
class IPlayerSave;
class ISaveManager;
}

namespace QuenbyKids::Molari::UI {

class ConveyorScreenMediator final : public BaseScreenMediator<Views::ConveyorScreenView> {
public:
    static constexpr float DELAY_TIME = 0.1f;
    static constexpr float TOOLS_WAIT = 1.0f;
    static constexpr const char* INTRO_VOICE = "2298";
    static constexpr const char* BELT_SOUND = "631";
    static constexpr const char* WRONG_VOICE = "731";
    static constexpr const char* RIGHT_VOICES[] = {"297", "539", "1042"};
    static constexpr const char* DONE_VOICES[] = {"46", "577"};

    void Inject(Engine::Inject::Injector& in) override;

    // The belt's lists: for each configured tool, the saved skin's small picture when the
    // patient has the tool (needful, in tools order), else the small pictures of all its skins.
    static void CollectItems(const Core::Config::IToolsConfigModel& tools, const Core::Models::IPatientModel* patient,
                             const Saving::IPlayerSave* save, std::vector<Views::LineView::SpritePtr>& items,
                             std::vector<Views::LineView::SpritePtr>& needful);

protected:
    void OnScreenRegister() override;
    void OnScreenRemove() override;
    void GoBack() override;

private:
    void OnPanelOpen();
    Engine::Routine AwaitTools();
    void OnItemsCollected();
    void LoadNextLevel();
    Engine::Routine LoadLevelRoutine();
    void SwitchToRunner();
    void OnRightItemClick(Views::LineItem* item);
    void OnWrongItemClick();
    void SetBannerPosition() { View().SetBannerPosition(); }
    void ShowPanel();
    void LogWithPatient(std::string_view name);
    std::string PatientKey() const;

    std::shared_ptr<Core::Config::IToolsConfigModel> ToolsConfig;
    std::shared_ptr<Core::MainGameContext> MainContext;
    std::shared_ptr<Saving::ISaveManager> SaveManager;
    std::shared_ptr<Core::FakeLoaderSignal> FakeLoaderSignal;
    std::shared_ptr<Core::Models::IRemoteConfigModel> RemoteConfig;
    std::shared_ptr<Core::OnBannerShownSignal> OnBannerShownSignal;
    std::shared_ptr<Core::Services::IRandomSource> random_;

    Engine::RoutineHandle _awaitToolsCoroutine{};
    bool awaiting_ = false;
    bool panelShown_ = false;  // this run's checklist has been slid in
    bool leaving_ = false;     // this run is done and on its way to the race
    bool _isRemoved = false;
};

}  // namespace QuenbyKids::Molari::UI
