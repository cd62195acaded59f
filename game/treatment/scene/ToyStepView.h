#pragma once
// The toy step: the toys the player may give on shelves, a puzzle first for a toy
// whose parts are all collected but not yet assembled, then the patient's photo
// holding the toy, written as "vup_molari_<n>.png" into the persistent data folder.
//
// Scene fields: "m_Help" (hint hand), "_shelfs" (grid layouts), "_maxToysInShelf",
// "_toyViewTemplate" (icon), "_puzzlePanel", "_stepLayout", "_photoSparkAnimator",
// "_photoParticles", "_backButtonBannerPosition".

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/inject/Signal.h"
#include "engine/routines/Routine.h"
#include "game/shell/SignalPayloads.h"
#include "game/state/IToyConfig.h"
#include "game/treatment/scene/BaseStepView.h"
#include "game/treatment/toys/ToyLook.h"
#include "game/treatment/toys/ToyStates.h"

namespace Engine {
class Animator;
class FieldVisitor;
class GameObject;
class GridLayoutGroup;
class ParticleSystem;
}  // namespace Engine

namespace QuenbyKids::Molari::Saving {
class IPlayerSave;
}

namespace QuenbyKids::Molari::UI {
class GameUIContext;
class ToyAppearance;
}  // namespace QuenbyKids::Molari::UI

namespace QuenbyKids::Molari::UI::Views {

class IToyView;
class PuzzlePanelView;
class ToyView;

class ToyStepView final : public BaseStepView {
public:
    static constexpr float CELL_SIZE = 60.0f;
    static constexpr const char* SCREENSHOT_NAME = "vup_molari_";
    static constexpr const char* SCREENSHOT_FILE_EXTENSION = ".png";
    static constexpr const char* SPARK_ANIMATOR_VAL = "IsGetPhoto";
    static constexpr float CURTAIN_AWAIT_TIME = 0.5f;
    static constexpr float HINT_DELAY = 2.5f;
    static constexpr float FILE_POLL_TIME = 0.1f;
    // A capture that never writes its file must not hold the visit forever.
    static constexpr float FILE_WAIT_LIMIT = 5.0f;

    Engine::Owned<ToyStepView, Engine::Inject::Signal<>> OnToyStepEnd;
    Engine::Owned<ToyStepView, Engine::Inject::Signal<>> OnPuzzleCombined;
    Engine::Owned<ToyStepView, Engine::Inject::Signal<Core::ToyConfigPtr>> OnPuzzlePanelOpened;
    Engine::Owned<ToyStepView, Engine::Inject::Signal<Core::ToyConfigPtr>> OnMakePhoto;
    Engine::Owned<ToyStepView, Engine::Inject::Signal<>> OnPhotoMaked;

    // The context gives the photo panel; set by the mediator (null in bare tests).
    GameUIContext* Context = nullptr;

    void Describe(Engine::FieldVisitor& v);

    StepTypes StepType() const override { return StepTypes::TOY_CHOOSE; }
    void Init(std::shared_ptr<Saving::ISaveManager> saveManager) override;
    void StepStart() override {}
    void StepEnd() override { OnToyStepEnd.Dispatch(); }
    // The base end, which the context hears: the next step follows.
    void FinishStep() { DispatchStepEnd(); }
    void CheckProgress() override {}

    // looks[i] is the loaded look of configs[i].
    void LoadToys(const std::vector<Core::ToyConfigPtr>& configs, const std::vector<ToyLook>& looks);
    void OnToyClick(IToyView* icon);
    void OnPuzzleCombinedCallback(Core::ToyConfigPtr config, ToyAppearance* look);
    void MakePhoto();
    void StartMakePhoto();
    void SetBannerPosition();

    // The icon state a toy gets from the save; NO_GLOW stands for "no icon".
    static ToyStates StateOf(const Core::Config::IToyConfig& config, Saving::IPlayerSave* save);
    // The photo's file name for a photo number.
    static std::string PhotoFileName(std::int32_t number);

    PuzzlePanelView* PuzzlePanel() const { return puzzlePanel_.Get(); }
    Engine::GameObject* StepLayout() const { return stepLayout_.Get(); }
    Engine::GameObject* Help() const { return help_.Get(); }
    std::vector<IToyView*> ToyViews() const;
    // The shelf index of an icon, or -1.
    int ShelfOf(const IToyView& icon) const;
    const Core::ToyConfigPtr& CurrentConfig() const { return currentConfig_; }

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;

private:
    Engine::Routine ShowHint();
    Engine::Routine PhotoRoutine();
    void DestroyIcons();

    Engine::Ref<Engine::GameObject> help_;
    std::vector<Engine::Ref<Engine::GridLayoutGroup>> shelfs_;
    std::int32_t maxToysInShelf_ = 12;
    Engine::AssetRef<Engine::ObjectTemplate> toyViewTemplate_;
    Engine::Ref<PuzzlePanelView> puzzlePanel_;
    Engine::Ref<Engine::GameObject> stepLayout_;
    Engine::Ref<Engine::Animator> photoSparkAnimator_;
    Engine::Ref<Engine::ParticleSystem> photoParticles_;
    Engine::Ref<Engine::GameObject> backButtonBannerPosition_;

    std::vector<Engine::Ref<ToyView>> toyViews_;
    Core::ToyConfigPtr currentConfig_;
    bool subscribed_ = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
