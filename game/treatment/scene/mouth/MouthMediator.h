#pragma once
// The mouth's mediator. It runs once, when the mouth copy registers (while it is being
// made): it collects the places, spreads the current patient's disease stages over
// random matching places, clears the places left free, makes the highlight markers and
// starts the step sequence; from then on each OnEndStep shows the next step of the
// patient's list, and END_STEP once the list is used up.

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/inject/Mediator.h"
#include "engine/routines/Routine.h"
#include "game/shell/SignalPayloads.h"
#include "game/state/StepTypes.h"
#include "game/treatment/scene/mouth/MouthView.h"

namespace QuenbyKids::Molari::Core {
class MainGameContext;
}

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Molari::UI {

class GameUIContext;

namespace Views {
class IInteractionReciever;
class IInteractionRecieverPlace;
class IMainToolView;
class IToolView;
}  // namespace Views

class MouthMediator : public Engine::Inject::Mediator<Views::MouthView> {
public:
    void Inject(Engine::Inject::Injector& in) override;

    // Per stage, in order: n drawn from 1 to its MaxAmount (0 below 1), then n places of
    // its kind that can take it, picked at random without replacement from the candidates
    // found before any placing; the places still free are cleared (floor dirt stays).
    void SetDiseases(const Core::PatientModelPtr& patient);
    void SetStep(StepTypes stepType);
    // Drops the step just shown and shows the next, or END_STEP when none is left.
    void SetNextStep();
    // The steps still to come, the one shown first.
    const std::vector<StepTypes>& Steps() const { return steps_; }
    // A tool left a diseased place: once a cure routine has run, the last main tool's handler
    // stops (and its sound, unless it sounds on take) and a resettable, uncured stage gets its
    // full time back. Nothing when the last main tool is a window tool.
    void OnToolExit(Views::IInteractionReciever* recieverView);
    // A tool entered a diseased place: a main or inner-window tool that may cure the uncured
    // stage there hands it to its configuration's handler.
    void OnToolEnter(Views::IInteractionReciever* recieverView);
    // Listener of the tool selection: a main tool picked up becomes the last tool; letting go keeps it.
    void SetLastUsedTool(Views::IToolView* toolView);
    // The last main tool that was picked up, or null.
    Views::IMainToolView* LastTool() const { return lastToolComponent_ ? lastTool_ : nullptr; }

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    // Checks each frame, from the next one, for the mouth copy; then shows the first step.
    Engine::Routine StartFirstStep();

    std::shared_ptr<Core::MainGameContext> mainContext_;
    std::shared_ptr<GameUIContext> gameContext_;
    std::shared_ptr<Core::Services::IRandomSource> random_;
    std::vector<StepTypes> steps_;
    // The diseased places this mediator listens to, held by their components' handles.
    struct ListenedPlace {
        Engine::Ref<Engine::Component> component;
        Views::IInteractionRecieverPlace* place = nullptr;
    };
    std::vector<ListenedPlace> listened_;
    // Held by its component's handle: a destroyed tool reads as none.
    Engine::Ref<Engine::Component> lastToolComponent_;
    Views::IMainToolView* lastTool_ = nullptr;
};

}  // namespace QuenbyKids::Molari::UI
