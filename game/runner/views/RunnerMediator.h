#pragma once
// Runs one race from the scene's start to the player leaving it: waits for the vehicle
// list, checks the race's records, offers the choice, launches the race, answers pits
// with their plates and voices, counts gifts, turns them into toy puzzle parts at the
// finish, has them revealed one by one and goes on to the treatment of the same patient.
// A race that cannot run returns to the main menu instead of leaving a dead screen.

#include <memory>
#include <string>

#include "engine/inject/Mediator.h"
#include "engine/routines/Routine.h"
#include "game/runner/model/IRunnerModelListener.h"
#include "game/runner/model/IRunnerPitListener.h"
#include "game/runner/views/RunnerView.h"

namespace QuenbyKids::Molari::Core {
class FakeLoaderSignal;
class GoHomeSignal;
class MainGameContext;
class NeedConfettiSignal;
class ShowParentPanelSignal;
}  // namespace QuenbyKids::Molari::Core
namespace QuenbyKids::Molari::Core::Config {
class IMolariGameConfig;
}
namespace QuenbyKids::Molari::Core::Models {
class IRemoteConfigModel;
}
namespace QuenbyKids::Molari::Core::Services {
class IAnalyticsService;
class IGiftGenerator;
}  // namespace QuenbyKids::Molari::Core::Services
namespace QuenbyKids::Molari::Saving {
class ISaveManager;
}
namespace QuenbyKids::Runner::Config {
class RunnerVehiclesConfig;
}
namespace QuenbyKids::Runner::Models {
class IRunnerModel;
}
namespace QuenbyKids::Runner::Services {
class FinishLineFactory;
class IGiftFactory;
class IObstacleFactory;
class IRoadFactory;
class IVehicleFactory;
}  // namespace QuenbyKids::Runner::Services
namespace QuenbyKids::Runner::Signals {
class UIButtonSignal;
}

namespace QuenbyKids::Runner::Views {

class RunnerMediator final : public Engine::Inject::Mediator<RunnerView>,
                             public Models::IRunnerModelListener,
                             public Models::IRunnerPitListener {
public:
    static constexpr const char* MUSIC = "30006";
    static constexpr const char* READY_SOUND = "2311";
    static constexpr const char* LANE_SOUND = "607";
    static constexpr const char* PIT_VOICE = "2356";
    static constexpr const char* RIGHT_PLATE_VOICE = "2370";
    static constexpr const char* WRONG_PLATE_VOICE = "731";
    static constexpr const char* PLATE_LANDS_SOUND = "632";
    static constexpr const char* CONFETTI_SOUND = "33";
    static constexpr float ENTRY_DELAY = 0.1f;
    static constexpr float READY_DELAY = 1.0f;
    // Real seconds the vehicle list may take before the race gives up.
    static constexpr float LOAD_TIMEOUT = 10.0f;
    static constexpr int MAX_PLATES = 7;
    static constexpr int MIN_VEHICLES = 2;

    // The figure's voice line for a pit's sound key; empty for any other key.
    static std::string FigureVoice(const std::string& soundKey);

    void Inject(Engine::Inject::Injector& in) override;

    // IRunnerModelListener, IRunnerPitListener
    void CollectGift(IGiftView& gift) override;
    void Finish() override;
    void OnFacedWithPit(IPitObstacleView& pit) override;

    // What is wrong with the loaded records for a race; empty when a race can run.
    std::string CheckRecords() const;
    bool IsLeaving() const { return leaving_; }
    int GiftCount() const { return giftCount_; }

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void FixedUpdate() override;
    Engine::Routine Entry();
    void Cleanup();
    void BackToMenu(const std::string& why);
    void SendEvent(const char* name) const;
    void SendFigureEvent(const char* name, RunnerPitType figure) const;
    void SetPause(bool pause);

    void SelectVehicle(std::shared_ptr<const Config::RunnerBaseConfig> config, Molari::ContentType type);
    void SelectPlate(IPitObstacleView* pit, RunnerPitType type);
    void OnPitClosed(IPitObstacleView* pit);
    void UiButtonCliked(ButtonAction action);
    void OnAllItemsUnlocked();
    void ShowConfetti();
    void ShowParentControlPanel();
    void OnGoHome();

    std::shared_ptr<Models::IRunnerModel> model_;
    std::shared_ptr<Services::IRoadFactory> roadFactory_;
    std::shared_ptr<Services::IVehicleFactory> vehicleFactory_;
    std::shared_ptr<Services::IObstacleFactory> simpleFactory_;
    std::shared_ptr<Services::IObstacleFactory> pitFactory_;
    std::shared_ptr<Services::IGiftFactory> giftFactory_;
    std::shared_ptr<Services::FinishLineFactory> finishLineFactory_;
    std::shared_ptr<Signals::UIButtonSignal> uiButtonSignal_;
    std::shared_ptr<Config::RunnerVehiclesConfig> vehicles_;
    std::shared_ptr<Molari::Saving::ISaveManager> saveManager_;
    std::shared_ptr<Molari::Core::Services::IAnalyticsService> analytics_;
    std::shared_ptr<Molari::Core::FakeLoaderSignal> fakeLoader_;
    std::shared_ptr<Molari::Core::MainGameContext> mainContext_;
    std::shared_ptr<Molari::Core::GoHomeSignal> goHome_;
    std::shared_ptr<Molari::Core::Models::IRemoteConfigModel> remoteConfig_;
    std::shared_ptr<Molari::Core::ShowParentPanelSignal> showParentPanel_;
    std::shared_ptr<Molari::Core::NeedConfettiSignal> needConfetti_;

    int giftCount_ = 0;
    std::shared_ptr<const Config::RunnerBaseConfig> vehicle_;
    bool listening_ = false;
    bool removed_ = false;
    bool leaving_ = false;
};

}  // namespace QuenbyKids::Runner::Views
