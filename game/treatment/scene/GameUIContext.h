#pragma once
// The treatment scene's context. It binds the scene's views to their
// mediators and its own tool-enabling signal, loads the current patient's
// mouth and photo portrait from the patient's bundle behind the curtain, hands
// the save manager to every step view and shows one step at a time: a step
// that ends is announced on OnEndStep, and the mouth's mediator picks the next.
// It also keeps the tool in the player's hand: the highlights of the places that
// tool can treat, the retirement of tools with nothing left to treat (and the
// tool-enabling signal for the stages that follow theirs), the mini-game flag,
// the one slot of the running cure routine and the tools' mini-game panels.
//
// Mediation pairs, in this order (bound once the types exist):
//   bound: MouthView -> MouthMediator, ToolPanelView -> ToolPanelMediator,
//   ConveyerStep -> ConveyerStepMediator,
//   InnerToolPanelView -> InnerToolPanelMediator, UlcersMinigamePanel -> UlcersMinigameMediator,
//   ToyStepView -> ToyStepMediator, UlcerToolView -> UlcerToolMediator,
//   MicrobeMinigamePanelView -> MicrobeMinigamePanelMediator,
//   GoHomeView -> GoHomeMediator, GoHomeButtonView -> GoHomeButtonMediator,
//   MainToolView -> MainToolMediator, EndStepView -> EndStepMediator,
//   MicrobeView -> MicrobeMediator, CleanCabinetTool -> CleanCabinetToolMediator,
//   CureStepView -> CureStepMediator,
//   CleanCabinetStepView -> CleanCabinetStepMediator, GameUIContextView -> GameUIContextMediator,
//   DiseaseView -> DiseaseMediator, PuzzlePanelView -> PuzzlePanelMediator (last).
// Injection bindings of this scene only: GameUIContext (this object),
// EnableToolForDiseaseSignal (the instance made first in the constructor), and a random
// source for the mouth's placement when the game-wide context binds none,
// HoldInteractionHandler, ScrubInteractionHandler and SwipeInteractionHandler, one
// instance each for the scene, and the scrub and swipe detectors when the game-wide
// context binds none.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/routines/Routine.h"
#include "game/shell/GameSignals.h"
#include "game/shell/UiContext.h"
#include "game/state/IInteractionHandlerSource.h"
#include "game/state/AssetLoader.h"
#include "game/state/AssetReference.h"
#include "game/state/StepTypes.h"

namespace Engine {
class GameObject;
class ObjectTemplate;
class ParticleSystem;
}  // namespace Engine

namespace QuenbyKids::Molari::Core {
class MainGameContext;
}

namespace QuenbyKids::Molari::UI {

namespace Views {
class IInnerWindowToolView;
class IInteractionRecieverPlace;
class IMainToolView;
class IMouthView;
class IStepView;
class IToolView;
}  // namespace Views
class GameUIContextView;

namespace Detail {
// Holds the scene's tool-enabling signal; a base listed first, so the signal is made
// before the context base and anything it does.
struct EnableToolSignalHolder {
    std::shared_ptr<Core::EnableToolForDiseaseSignal> enableToolForDiseaseSignal_ = std::make_shared<Core::EnableToolForDiseaseSignal>();
};
}  // namespace Detail

class GameUIContext : private Detail::EnableToolSignalHolder,
                      public Quenby::UI::UiContext,
                      public Core::IInteractionHandlerSource {
public:
    explicit GameUIContext(Engine::Inject::ContextView* view);
    ~GameUIContext() override;

    // Shows every step view of the type (then hears its end) and hides the others.
    void SetStep(StepTypes stepType);
    // A shown step ended: announces OnEndStep.
    void StepEnd();

    // Loads one asset of a named bundle: at once when the bundle holds it, else after the
    // bundle's next load. A failed load is logged and `onLoaded` never runs; `onFailed` does.
    template <class T>
    void LoadAsset(const Quenby::Core::Models::AssetReference& asset, std::function<void(std::shared_ptr<const T>)> onLoaded,
                   std::function<void()> onFailed = {});

    // The step views under the context view, inactive ones too, in hierarchy order; a view
    // whose object was destroyed reads as null.
    std::vector<Views::IStepView*> StepViews() const;
    Core::MainGameContext* MainContext() const { return mainContext_.get(); }
    // The creating view when it is a GameUIContextView, else null.
    GameUIContextView* ContextView() const { return contextView_; }
    Engine::Inject::Signal<>& OnEndStep() { return onEndStep_; }
    // Assets asked for and not yet delivered (a failed one stays counted).
    int LoadingCount() const { return loadingCount_; }
    // The patient's mouth, the photo panel and the heal effect, read through the context view.
    Views::IMouthView* MouthView() const;
    Engine::GameObject* PhotoPanel() const;
    Engine::ParticleSystem* HealEffect() const;

    // ---- The tool in hand
    // A tool picked up (or none when let go): the highlights follow it, the tool it replaces is
    // retired when it can treat nothing more, and OnToolSelected announces it every time.
    void SetCurrectToolView(Views::IToolView* view);
    // Stores and announces the inner-window tool.
    void SetCurrentInnerToolView(Views::IInnerWindowToolView* view);
    // After an interaction: retires the tool in hand when it can treat nothing more.
    void CheckCurrentTool();
    // Retires every active tool of the panel that can treat nothing more.
    void CheckAllTools();
    // Enables the tools of the stages that follow the tool's stages; true when any was announced.
    bool CheckSecondTools(Views::IMainToolView* tool);
    bool ToolCanInteractWithAny(Views::IToolView& tool);
    // Asks the mouth to close its inner window when none of its inner places is still to treat.
    void CheckInnerWindowProgress();
    // The panel's main tools, once, after the panel is filled: each main tool up to the first
    // other entry gets its mini-game panel; the whole list is kept.
    void SetTools(const std::vector<Views::IToolView*>& tools);

    // The tool in hand, or null (also once it is destroyed).
    Views::IToolView* CurrentToolView() const;
    // Sets the tool in hand without the highlights, retirement or announcement.
    void StoreCurrentToolView(Views::IToolView* view);
    Views::IInnerWindowToolView* CurrentInnerWindowToolView() const;
    Engine::Inject::Signal<Views::IToolView*>& OnToolSelected() { return onToolSelected_; }
    Engine::Inject::Signal<Views::IInnerWindowToolView*>& OnInnerToolSelected() { return onInnerToolSelected_; }
    // The cure routine an interaction handler is running; handlers stop it before starting theirs.
    Engine::RoutineHandle& CureCoroutine() { return cureCoroutine_; }
    bool IsMinigameRunning() const { return isMinigameRunning_; }
    // The scene's handler of the kind, from this context's bindings; null for kinds without one.
    std::shared_ptr<Core::IInteractionsHandler> InteractionHandlerOf(InteractionTypes type) override;
    void SetMinigameRunning(bool running) { isMinigameRunning_ = running; }

protected:
    void MapBindings() override;
    void PostBindings() override;

private:
    // A tool held by its component's handle: a destroyed tool reads as none.
    struct ToolEntry {
        Engine::Ref<Engine::Component> component;
        Views::IToolView* view = nullptr;
        Views::IToolView* Get() const { return component ? view : nullptr; }
    };
    static ToolEntry Hold(Views::IToolView* view);
    // The mouth's places (none before the mouth is in).
    const std::vector<Views::IInteractionRecieverPlace*>& Places() const;
    void ToggleHighlights(const std::vector<Views::IInteractionRecieverPlace*>& places, bool show);

    struct StepEntry {
        Engine::Ref<Engine::Component> component;
        Views::IStepView* view = nullptr;
    };

    void LoadPatient();
    // A run that starts in this scene has no patient: it is generated once the game-wide
    // records are in, as the patient-choice screen would, and then loaded.
    Engine::Routine GeneratePatient();
    // FakeLoaderSignal(false), and the curtain itself while it does not hear the signal yet.
    void RaiseCurtain();
    // The mouth never came: the scene cannot go on, so the player is taken home.
    void LeaveWithoutMouth();

    Engine::Inject::Signal<> onEndStep_;
    GameUIContextView* contextView_ = nullptr;
    std::vector<StepEntry> stepViews_;
    bool settingStep_ = false;        // inside SetStep
    bool endedWhileSetting_ = false;  // a step ended inside its start
    std::shared_ptr<Core::MainGameContext> mainContext_;
    std::shared_ptr<Core::FakeLoaderSignal> fakeLoaderSignal_;
    int loadingCount_ = 0;

    Engine::Inject::Signal<Views::IToolView*> onToolSelected_;
    Engine::Inject::Signal<Views::IInnerWindowToolView*> onInnerToolSelected_;
    ToolEntry currentToolView_;
    Engine::Ref<Engine::Component> currentInnerComponent_;
    Views::IInnerWindowToolView* currentInnerWindowToolView_ = nullptr;
    Engine::RoutineHandle cureCoroutine_;
    bool isMinigameRunning_ = false;
    std::vector<ToolEntry> tools_;
    std::vector<Views::IInteractionRecieverPlace*> interactible_;  // reused for each pick-up
    // Loads that finish after the scene has gone find it expired and do nothing.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

template <class T>
void GameUIContext::LoadAsset(const Quenby::Core::Models::AssetReference& asset,
                              std::function<void(std::shared_ptr<const T>)> onLoaded, std::function<void()> onFailed) {
    ++loadingCount_;
    Engine::Log::Info("Loading count: " + std::to_string(loadingCount_));
    Engine::Log::Info("Asset added to load: " + asset.AssetBundle);
    std::weak_ptr<int> alive = life_;
    Quenby::Core::Services::AssetLoader::LoadAsset<T>(
        asset,
        [this, alive, onLoaded = std::move(onLoaded)](std::shared_ptr<const T> loaded) {
            if (alive.expired()) return;
            --loadingCount_;
            onLoaded(std::move(loaded));
        },
        [alive, onFailed = std::move(onFailed)] {
            if (!alive.expired() && onFailed) onFailed();
        });
}

}  // namespace QuenbyKids::Molari::UI
