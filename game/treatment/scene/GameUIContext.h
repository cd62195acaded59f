#pragma once
// The treatment scene's context. It binds the scene's views to their
// mediators and its own tool-enabling signal, loads the current patient's
// mouth and photo portrait from the patient's bundle behind the curtain, hands
// the save manager to every step view and shows one step at a time: a step
// that ends is announced on OnEndStep, and the mouth's mediator picks the next.
//
// Mediation pairs, in this order (bound once the types exist):
//   bound: MouthView -> MouthMediator, GameUIContextView -> GameUIContextMediator,
//   DiseaseView -> DiseaseMediator;
//   still to bind where they stand in the order, as they land:
//   ToolPanelView -> ToolPanelMediator,
//   ConveyerStep -> ConveyerStepMediator, InnerToolPanelView -> InnerToolPanelMediator,
//   UlcersMinigamePanel -> UlcersMinigameMediator, ToyStepView -> ToyStepMediator,
//   UlcerToolView -> UlcerToolMediator, MicrobeMinigamePanelView -> MicrobeMinigamePanelMediator,
//   GoHomeView -> GoHomeMediator, GoHomeButtonView -> GoHomeButtonMediator,
//   MainToolView -> MainToolMediator, EndStepView -> EndStepMediator,
//   MicrobeView -> MicrobeMediator, CleanCabinetTool -> CleanCabinetToolMediator,
//   CureStepView -> CureStepMediator, CleanCabinetStepView -> CleanCabinetStepMediator,
//   PuzzlePanelView -> PuzzlePanelMediator.
// Injection bindings of this scene only: GameUIContext (this object),
// EnableToolForDiseaseSignal (the instance made first in the constructor), and a random
// source for the mouth's placement when the game-wide context binds none;
// still to bind: HoldInteractionHandler, ScrubInteractionHandler and
// SwipeInteractionHandler, one instance each for the scene.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/routines/Routine.h"
#include "game/shell/GameSignals.h"
#include "game/shell/UiContext.h"
#include "game/state/AssetLoader.h"
#include "game/state/AssetReference.h"
#include "game/state/StepTypes.h"

namespace Engine {
class ObjectTemplate;
}

namespace QuenbyKids::Molari::Core {
class MainGameContext;
}

namespace QuenbyKids::Molari::UI {

namespace Views {
class IStepView;
}
class GameUIContextView;

namespace Detail {
// Holds the scene's tool-enabling signal; a base listed first, so the signal is made
// before the context base and anything it does.
struct EnableToolSignalHolder {
    std::shared_ptr<Core::EnableToolForDiseaseSignal> enableToolForDiseaseSignal_ = std::make_shared<Core::EnableToolForDiseaseSignal>();
};
}  // namespace Detail

class GameUIContext : private Detail::EnableToolSignalHolder, public Quenby::UI::UiContext {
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

protected:
    void MapBindings() override;
    void PostBindings() override;

private:
    struct StepEntry {
        Engine::Ref<Engine::Component> component;
        Views::IStepView* view = nullptr;
    };

    void LoadPatient();
    // A run that starts in this scene has no patient: it is generated once the game-wide
    // records are in, as the patient-choice screen would, and then loaded.
    Engine::Routine GeneratePatient();
    // The mouth never came: the scene cannot go on, so the player is taken home.
    void LeaveWithoutMouth();

    Engine::Inject::Signal<> onEndStep_;
    GameUIContextView* contextView_ = nullptr;
    std::vector<StepEntry> stepViews_;
    std::shared_ptr<Core::MainGameContext> mainContext_;
    std::shared_ptr<Core::FakeLoaderSignal> fakeLoaderSignal_;
    int loadingCount_ = 0;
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
