#pragma once
// Cures by holding: while a tool stays on a receiver, a per-frame routine on the handler's
// host counts the receiver's remaining time down, feeds the progress to the receiver and
// the tool, and at the end ends the receiver's stage and tells the tool it succeeded (its
// finish then retires the tools with nothing left to cure). One cure runs at a time for all
// handlers: the context's cure routine slot holds it.
//
// The tool's upgrade bonus shortens the cure: the countdown lasts the receiver's time left,
// scaled by timeToCure / stage time when that is below 1, and the receiver's time left is
// written back in stage seconds, so an interrupted hold resumes where it stopped.

#include <memory>

#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"
#include "game/treatment/handlers/IInteractionsHandler.h"

namespace Engine::Inject {
class Injector;
}

namespace QuenbyKids::Molari::UI {

class GameUIContext;
class InteractionParent;

class HoldInteractionHandler final : public IInteractionsHandler {
public:
    // Shortest cure, in seconds.
    static constexpr float MIN_INTERACTION_TIME = 1.0f;

    void Inject(Engine::Inject::Injector& in);

    InteractionTypes InteractionType() const override { return InteractionTypes::HOLD; }
    Engine::GameObject* ParentObject() const override;
    // Makes the host "HoldInteractionParent" once.
    void Init() override;
    void OnToolEnter(Views::IInteractionReciever& receiver, Views::ToolView& tool) override;
    void StopHandler() override {}
    // Stops the running cure; the receiver keeps its progress.
    void StopInteraction() override;
    // Stops the running cure and clears the tool's progress.
    void OnToolExit(Views::IInteractionReciever* receiver, Views::ToolView& tool);

private:
    Engine::Routine Cure(Views::IInteractionReciever& receiver, Views::ToolView& tool);
    void StopCure();

    std::shared_ptr<GameUIContext> gameContext_;
    Engine::Ref<Engine::Component> parent_;
};

}  // namespace QuenbyKids::Molari::UI
