#pragma once
// Cures by swiping: the tool snaps onto the receiver and stays there while the finger
// swipes; a swipe counts when it starts within TOLERANCE pixels of the place and its
// result equals the place's swipe direction. At the count the stage ends, the tool goes
// back to its slot (or is retired when it can cure nothing more), and a stage that
// replaces the tooth waits for one bare-finger swipe the other way to put the new tooth
// in. One cure runs at a time for all handlers: the context's cure routine slot holds it;
// the tooth-back routine runs outside it.

#include <memory>
#include <unordered_map>

#include "engine/base/Math.h"
#include "engine/base/Multicast.h"
#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"
#include "game/treatment/handlers/IInteractionsHandler.h"

namespace Engine::Inject {
class Injector;
}

namespace QuenbyKids::Molari::Core {
class ISwipeHandler;
}

namespace QuenbyKids::Molari::UI {

class GameUIContext;

namespace Views {
class IInteractionRecieverPlace;
}

class SwipeInteractionHandler final : public IInteractionsHandler {
public:
    // Fewest swipes a stage needs.
    static constexpr int MIN_INTERACTIONS_AMOUNT = 1;
    // Pixels from the place within which a swipe must start.
    static constexpr float TOLERANCE = 75.0f;
    // Scaled seconds from the new tooth going in to the place's end of interaction.
    static constexpr float TOOTH_BACK_DELAY = 0.5f;

    void Inject(Engine::Inject::Injector& in);

    InteractionTypes InteractionType() const override { return InteractionTypes::SWIPE; }
    Engine::GameObject* ParentObject() const override;
    // Makes the host "SwipeInteractionParent" once and starts polling the detector on it.
    void Init() override;
    void OnToolEnter(Views::IInteractionReciever& receiver, Views::ToolView& tool) override;
    // Stops polling.
    void StopHandler() override;
    // Stops the running cure.
    void StopInteraction() override;

    static bool IsRightStartPoint(Engine::Vec2 swipePoint, Engine::Vec2 targetPoint);
    static bool CheckSwipe(Engine::Vec2 swipe, Engine::Vec2 expectedSwipe) { return swipe == expectedSwipe; }
    Core::ISwipeHandler& Detector() const { return *swipeHandler_; }
    // Receivers with swipe listeners held.
    std::size_t ListenerCount() const { return actions_.size(); }

private:
    struct Listeners {
        Engine::ListenerHandle started = 0;
        Engine::ListenerHandle ended = 0;
        Engine::ListenerHandle swiped = 0;
    };
    struct ListenerGuard;
    Engine::Routine Cure(Views::IInteractionReciever& receiver, Views::ToolView& tool);
    Engine::Routine ToothBack(Views::IInteractionRecieverPlace& place);
    Engine::Routine Poll();
    void StopCure();
    void RemoveActions(Views::IInteractionReciever* receiver);
    void Remove(const Listeners& listeners);

    std::shared_ptr<GameUIContext> gameContext_;
    std::shared_ptr<Core::ISwipeHandler> swipeHandler_;
    Engine::Ref<Engine::Component> parent_;
    Engine::RoutineHandle swipeCoroutine_;
    // The three listeners of each receiver's cure, on start, end and result.
    std::unordered_map<Views::IInteractionReciever*, Listeners> actions_;
    // Routines that outlive the handler (the scene going down) find it expired.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace QuenbyKids::Molari::UI
