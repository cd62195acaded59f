#pragma once
// Cures by scrubbing: while scrub movements arrive and the tool is over the receiver's
// place, the receiver's time runs down; held still over the place, the cure waits one
// second and then goes on by itself until the next movement. The tool's sound plays with
// the movements, at most every 0.4 s. The detector is polled once per frame by an input
// routine on the host, from Init until StopHandler. One cure runs at a time for all
// handlers: the context's cure routine slot holds it.
//
// The tool's upgrade bonus shortens the cure: the cure lasts max(stage - bonus, 1) s, and
// the receiver's time runs down at stage / that many of its seconds per second, so its
// time left stays in its own time base and the cure ends when it reaches zero.

#include <memory>
#include <unordered_map>

#include "engine/base/Multicast.h"
#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"
#include "game/treatment/handlers/IInteractionsHandler.h"

namespace Engine::Inject {
class Injector;
}

namespace QuenbyKids::Molari::Core {
class IScrubHandler;
}

namespace QuenbyKids::Molari::UI {

class GameUIContext;

class ScrubInteractionHandler final : public IInteractionsHandler {
public:
    // Shortest cure, in seconds.
    static constexpr float MIN_INTERACTION_TIME = 1.0f;
    // Seconds held still over the place before the cure goes on by itself.
    static constexpr float SLEEP_TIME = 1.0f;
    // Seconds between two of the tool's sounds, and how far down the wait may be for the next.
    static constexpr float SOUND_COOLDOWN = 0.5f;
    static constexpr float SOUND_COOLDOWN_READY = 0.1f;

    void Inject(Engine::Inject::Injector& in);

    InteractionTypes InteractionType() const override { return InteractionTypes::SCRUB; }
    Engine::GameObject* ParentObject() const override;
    // Makes the host "ScrubInteractionParent" once and starts polling the detector on it.
    void Init() override;
    void OnToolEnter(Views::IInteractionReciever& receiver, Views::ToolView& tool) override;
    // Stops polling and forgets a press in progress.
    void StopHandler() override;
    // Stops the running cure; the receiver keeps its progress.
    void StopInteraction() override;

    Core::IScrubHandler& Detector() const { return *scrubHandler_; }
    // Scrub listeners held for receivers (one at most each).
    std::size_t ListenerCount() const { return onScrubDiseaseActions_.size(); }

private:
    struct ListenerGuard;
    Engine::Routine Cure(Views::IInteractionReciever& receiver, Views::ToolView& tool);
    Engine::Routine Poll();
    void StopCure();
    void RemoveAction(Views::IInteractionReciever* receiver);

    std::shared_ptr<GameUIContext> gameContext_;
    std::shared_ptr<Core::IScrubHandler> scrubHandler_;
    Engine::Ref<Engine::Component> parent_;
    Engine::RoutineHandle scrubCoroutine_;
    std::unordered_map<Views::IInteractionReciever*, Engine::ListenerHandle> onScrubDiseaseActions_;
    // Cure routines that outlive the handler (the scene going down) find it expired.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace QuenbyKids::Molari::UI
