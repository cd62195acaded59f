/*
 * Runs swipe cures as routines on a host object that also polls the detector every frame.
 * OnToolEnter checks the receiver, pins the tool and starts Cure, whose listeners write into a
 * shared state that the routine reads once per frame. Reaching the count ends the stage in Cure
 * itself; any earlier end leaves the cleanup to ListenerGuard. Init must come first, because
 * without the host neither polling nor a cure can run.
 */
#include "game/treatment/handlers/SwipeInteractionHandler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/ContextView.h"
#include "engine/inject/Injector.h"
#include "engine/input/Input.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/treatment/handlers/ISwipeHandler.h"
#include "game/treatment/handlers/InteractionParent.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/IDiseaseView.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/tools/ToolView.h"

namespace QuenbyKids::Molari::UI {
namespace {

Engine::Vec2 ScreenPosition(Views::IInteractionRecieverPlace& place) {
    const Engine::Vec3 at = place.RectTransform().Position();
    return {at.x, at.y};
}

// What the listeners of one swipe count share with the routine that waits for them.
struct SwipeState {
    // Both vectors are taken once when the cure starts, so a place that moves later is still
    // judged by its old position.
    Engine::Vec2 swipeVector{};
    Engine::Vec2 toothPosition{};
    bool isRightStartPoint = false;
    bool isRightEndPoint = false;
    int currentSwipes = 0;
};

}  // namespace

// A cure that stops before its count (another tool taken, the tool gone) takes its
// listeners with it and lets the tool go back to its slot.
struct SwipeInteractionHandler::ListenerGuard {
    // Used only after alive has been checked, since the routine's frame can be destroyed later
    // than the handler.
    SwipeInteractionHandler* handler;
    std::weak_ptr<int> alive;
    Views::IInteractionReciever* receiver;
    // Tells this cure's listeners from those of a newer cure on the same receiver: the map entry
    // is removed only if its handle still matches.
    Engine::ListenerHandle swiped;
    Engine::Ref<Engine::Component> toolAlive;
    Views::ToolView* tool;
    bool done = false;
    ~ListenerGuard() {
        if (alive.expired()) return;
        auto found = handler->actions_.find(receiver);
        if (found != handler->actions_.end() && found->second.swiped == swiped) handler->RemoveActions(receiver);
        // After a full count Cure has already ended the interaction, and a destroyed tool must not
        // be touched. A tool no longer held has nothing to give back.
        if (done || !toolAlive || !tool->IsHeldOnReceiver()) return;
        tool->HoldOnReceiver(false);
        tool->InteractionEnd(true, false, true, {});
        tool->ResetPosition();
    }
};

void SwipeInteractionHandler::Inject(Engine::Inject::Injector& in) {
    in.Get(gameContext_);
    in.Get(swipeHandler_);
}

Engine::GameObject* SwipeInteractionHandler::ParentObject() const {
    Engine::Component* parent = parent_.Get();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

void SwipeInteractionHandler::Init() {
    // A live host makes a repeated call do nothing, so there are never two hosts polling the same
    // detector for this handler.
    if (parent_) return;
    Engine::Inject::ContextView* view = gameContext_ ? gameContext_->GetContextView() : nullptr;
    if (view == nullptr) {
        Engine::Log::Error("SwipeInteractionHandler: no scene to host the cures");
        return;
    }
    auto& host = view->GetWorld().CreateObject("SwipeInteractionParent").AddComponent<InteractionParent>();
    parent_ = host.SelfRef();
    swipeCoroutine_ = host.StartRoutine(Poll());
}

Engine::Routine SwipeInteractionHandler::Poll() {
    Engine::Component* host = parent_.Get();
    for (;;) {
        swipeHandler_->Swipe(host->GetWorld().GetInput());
        co_await Engine::NextFrame{};
    }
}

void SwipeInteractionHandler::StopHandler() {
    // Clearing the handle below makes a second call harmless. Without polling the detector raises
    // no more signals through this handler, so a cure still running gets no further swipes.
    if (Engine::Component* parent = parent_.Get(); parent != nullptr && swipeCoroutine_.Valid()) parent->StopRoutine(swipeCoroutine_);
    swipeCoroutine_ = {};
}

// The handle lives in the context, not in this class. Before Init there is no host to stop it on,
// and the call does nothing.
void SwipeInteractionHandler::StopCure() {
    Engine::Component* parent = parent_.Get();
    if (parent != nullptr && gameContext_ && gameContext_->CureCoroutine().Valid()) parent->StopRoutine(gameContext_->CureCoroutine());
}

void SwipeInteractionHandler::StopInteraction() { StopCure(); }

bool SwipeInteractionHandler::IsRightStartPoint(Engine::Vec2 swipePoint, Engine::Vec2 targetPoint) {
    return Engine::Vec2::Distance(swipePoint, targetPoint) <= TOLERANCE;
}

void SwipeInteractionHandler::Remove(const Listeners& listeners) {
    swipeHandler_->OnSwipeStarted().RemoveListener(listeners.started);
    swipeHandler_->OnSwipeEnded().RemoveListener(listeners.ended);
    swipeHandler_->OnSwiped().RemoveListener(listeners.swiped);
}

// Takes the listeners off the detector before the entry goes, since the entry holds the only
// handles kept in the map. An unknown receiver is ignored, so Cure can call this without checking.
void SwipeInteractionHandler::RemoveActions(Views::IInteractionReciever* receiver) {
    auto found = actions_.find(receiver);
    if (found == actions_.end()) return;
    Remove(found->second);
    actions_.erase(found);
}

void SwipeInteractionHandler::OnToolEnter(Views::IInteractionReciever& receiver, Views::ToolView& tool) {
    Engine::Component* parent = parent_.Get();
    if (parent == nullptr || !gameContext_) {
        Engine::Log::Error("SwipeInteractionHandler: a cure before Init, ignored");
        return;
    }
    // These checks come before the tool is touched, so a refused receiver leaves it as it was.
    // Cure relies on them: it casts to IDiseaseView by reference, which would throw, and
    // dereferences the place without testing it.
    auto* disease = dynamic_cast<Views::IDiseaseView*>(&receiver);
    if (disease == nullptr || !disease->Config() || receiver.ParentPlace() == nullptr) {
        Engine::Log::Warning("SwipeInteractionHandler: only a disease on a place can be swiped, ignored");
        return;
    }
    tool.InteractionBegin();
    tool.SnapToPlace(receiver);
    // The finger that brought the tool lifts next; the tool stays for the swipes.
    tool.HoldOnReceiver(true);
    StopCure();
    gameContext_->CureCoroutine() = parent->StartRoutine(Cure(receiver, tool));
}

Engine::Routine SwipeInteractionHandler::Cure(Views::IInteractionReciever& receiver, Views::ToolView& tool) {
    const Engine::Ref<Engine::Component> toolAlive = tool.SelfRef();
    auto* receiverComponent = dynamic_cast<Engine::Component*>(&receiver);
    const Engine::Ref<Engine::Component> receiverAlive =
        receiverComponent != nullptr ? receiverComponent->SelfRef() : Engine::Ref<Engine::Component>{};
    // A receiver that is not a Component cannot be watched and counts as present; the tool is
    // watched in either case.
    auto gone = [&] { return !toolAlive || (receiverComponent != nullptr && !receiverAlive); };

    auto& disease = dynamic_cast<Views::IDiseaseView&>(receiver);
    Views::IInteractionRecieverPlace& place = *receiver.ParentPlace();
    const auto interaction = disease.Config()->InteractionConfig();
    const int configured = interaction ? interaction->Interactions() : 0;
    // The tool's amount is taken off the configured count, but one swipe is always left: 3
    // configured with an amount of 1 needs 2, and 1 with an amount of 2 gives -1, raised to 1.
    const int swipesToCure = std::max(configured - tool.InteractionsAmount(), MIN_INTERACTIONS_AMOUNT);

    // The listeners hold the state by shared pointer, so it stays valid for them even if the
    // routine's frame goes first.
    auto state = std::make_shared<SwipeState>();
    state->swipeVector = place.SwipeDirection();
    state->toothPosition = ScreenPosition(place);
    receiver.BeginInteraction();

    // Drops what an earlier cure of this receiver left, as overwriting the map entry would lose
    // its handles and leave its listeners counting.
    RemoveActions(&receiver);
    Listeners listeners;
    listeners.swiped = swipeHandler_->OnSwiped().AddListener([state](Engine::Vec2 result) {
        // A swipe too short for the detector arrives as (0, 0) and so cannot match a place whose
        // direction is (0, 1). A mismatch adds nothing but keeps the swipes counted so far.
        if (CheckSwipe(result, state->swipeVector) && state->isRightEndPoint && state->isRightStartPoint) ++state->currentSwipes;
    });
    listeners.started = swipeHandler_->OnSwipeStarted().AddListener(
        [state](Engine::Vec2 position) { state->isRightStartPoint = IsRightStartPoint(position, state->toothPosition); });
    // The detector raises the end before the result, so this flag is set by the time the swiped
    // listener reads it.
    listeners.ended = swipeHandler_->OnSwipeEnded().AddListener([state](Engine::Vec2) { state->isRightEndPoint = true; });
    actions_[&receiver] = listeners;
    // Declared after the listeners are stored, so every exit from here on, including the early
    // return in the loop, passes through its destructor.
    ListenerGuard guard{this, life_, &receiver, listeners.swiped, toolAlive, &tool};

    while (state->currentSwipes < swipesToCure) {
        if (gone()) co_return;
        co_await Engine::NextFrame{};
    }
    // Set before the tool is released, so the guard does not end the interaction a second time as
    // unfinished.
    guard.done = true;
    // The listeners go before the calls below, so nothing those set off can add to a finished
    // count.
    RemoveActions(&receiver);
    gameContext_->CheckCurrentTool();
    receiver.EndInteraction();
    tool.HoldOnReceiver(false);
    tool.InteractionEnd(true, true, true, {});
    if (!gameContext_->ToolCanInteractWithAny(tool))
        tool.SetInactive(false);
    else if (toolAlive)
        tool.OnEndDrag();  // back to its slot, out of the hand
    if (disease.Config() && disease.Config()->IsForReplaced()) {
        // Runs as a separate routine because this one ends here. Its handle is not kept, so
        // StopInteraction does not reach it.
        if (Engine::Component* parent = parent_.Get()) parent->StartRoutine(ToothBack(place));
    }
}

Engine::Routine SwipeInteractionHandler::ToothBack(Views::IInteractionRecieverPlace& place) {
    auto* placeComponent = dynamic_cast<Engine::Component*>(&place);
    const Engine::Ref<Engine::Component> placeAlive =
        placeComponent != nullptr ? placeComponent->SelfRef() : Engine::Ref<Engine::Component>{};
    auto gone = [&] { return placeComponent != nullptr && !placeAlive; };

    struct BackState {
        Engine::Vec2 swipeVector{};
        Engine::Vec2 toothPosition{};
        bool isSwiped = false;
        bool isRightStartPoint = false;
        bool isRightEndPoint = false;
    };
    auto state = std::make_shared<BackState>();
    // The new tooth goes in against the cure's direction: a place swiped with (0, 1) waits here
    // for (0, -1).
    state->swipeVector = place.SwipeDirection() * -1.0f;
    state->toothPosition = ScreenPosition(place);

    // The detector is held here, so the listeners can go whenever the routine ends.
    struct Remover {
        std::shared_ptr<Core::ISwipeHandler> detector;
        Listeners listeners;
        void operator()() {
            if (!detector) return;
            detector->OnSwipeStarted().RemoveListener(listeners.started);
            detector->OnSwipeEnded().RemoveListener(listeners.ended);
            detector->OnSwiped().RemoveListener(listeners.swiped);
            detector.reset();
        }
        ~Remover() { (*this)(); }
    } remover{swipeHandler_, {}};
    remover.listeners.started = swipeHandler_->OnSwipeStarted().AddListener(
        [state](Engine::Vec2 position) { state->isRightStartPoint = IsRightStartPoint(position, state->toothPosition); });
    remover.listeners.ended = swipeHandler_->OnSwipeEnded().AddListener([state](Engine::Vec2) { state->isRightEndPoint = true; });
    remover.listeners.swiped = swipeHandler_->OnSwiped().AddListener([state](Engine::Vec2 result) {
        // Assigned, not counted: one matching swipe is enough, and a wrong one leaves it false so
        // the routine waits on.
        state->isSwiped = state->isRightEndPoint && state->isRightStartPoint && CheckSwipe(result, state->swipeVector);
    });

    while (!state->isSwiped) {
        if (gone()) co_return;
        co_await Engine::NextFrame{};
    }
    place.StopReplacingState();
    // Removes the listeners before the delay, so swipes made meanwhile do nothing. The call also
    // empties the detector pointer, which turns the destructor's later call into a no-op.
    remover();
    co_await Engine::WaitSeconds{TOOTH_BACK_DELAY};
    // The place may have been destroyed during the delay, so it is checked again before use.
    if (gone()) co_return;
    place.DispatchEndInteraction();
}

}  // namespace QuenbyKids::Molari::UI
