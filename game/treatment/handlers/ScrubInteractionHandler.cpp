/*
 * Runs two routines on one host object: a poll that feeds input to the scrub detector once a
 * frame, and a cure that spends the receiver's time. They meet in the detector's scrub signal,
 * whose listener only raises a flag and plays the sound; the cure reads the flag on its next pass
 * and clears it. Inject comes first, then Init, since entering with a tool needs the host. The
 * listener map and the context's routine slot outlive a single cure, so each new cure first clears
 * what the previous one left there.
 */
#include "game/treatment/handlers/ScrubInteractionHandler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/inject/ContextView.h"
#include "engine/inject/Injector.h"
#include "engine/input/Input.h"
#include "game/treatment/handlers/IScrubHandler.h"
#include "game/treatment/handlers/InteractionParent.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/tools/ToolView.h"

namespace QuenbyKids::Molari::UI {

// The cure's scrub listener goes with the cure routine, stopped or finished, so a
// movement never reaches a cure that no longer runs.
struct ScrubInteractionHandler::ListenerGuard {
    ScrubInteractionHandler* handler;
    std::weak_ptr<int> alive;
    Views::IInteractionReciever* receiver;
    Engine::ListenerHandle handle;
    ~ListenerGuard() {
        if (alive.expired()) return;
        // The receiver is only a map key here and is never dereferenced, so it may already be
        // gone. The handle is compared because a newer cure of the same receiver may have put its
        // own listener under that key, and that one must stay.
        auto found = handler->onScrubDiseaseActions_.find(receiver);
        if (found != handler->onScrubDiseaseActions_.end() && found->second == handle) handler->RemoveAction(receiver);
    }
};

void ScrubInteractionHandler::Inject(Engine::Inject::Injector& in) {
    in.Get(gameContext_);
    in.Get(scrubHandler_);
}

Engine::GameObject* ScrubInteractionHandler::ParentObject() const {
    Engine::Component* parent = parent_.Get();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

void ScrubInteractionHandler::Init() {
    if (parent_) return;
    Engine::Inject::ContextView* view = gameContext_ ? gameContext_->GetContextView() : nullptr;
    if (view == nullptr) {
        Engine::Log::Error("ScrubInteractionHandler: no scene to host the cures");
        return;
    }
    auto& host = view->GetWorld().CreateObject("ScrubInteractionParent").AddComponent<InteractionParent>();
    // Set before the poll starts, because Poll takes its host from parent_.
    parent_ = host.SelfRef();
    scrubCoroutine_ = host.StartRoutine(Poll());
}

Engine::Routine ScrubInteractionHandler::Poll() {
    Engine::Component* host = parent_.Get();
    for (;;) {
        scrubHandler_->ScrubIteration(host->GetWorld().GetInput());
        co_await Engine::NextFrame{};
    }
}

// Ends only the polling; a running cure is left to StopInteraction. Clearing the handle makes a
// second call harmless.
void ScrubInteractionHandler::StopHandler() {
    if (Engine::Component* parent = parent_.Get(); parent != nullptr && scrubCoroutine_.Valid()) parent->StopRoutine(scrubCoroutine_);
    scrubCoroutine_ = {};
    if (scrubHandler_) scrubHandler_->Reset();
}

void ScrubInteractionHandler::StopCure() {
    Engine::Component* parent = parent_.Get();
    if (parent != nullptr && gameContext_ && gameContext_->CureCoroutine().Valid()) parent->StopRoutine(gameContext_->CureCoroutine());
}

void ScrubInteractionHandler::StopInteraction() { StopCure(); }

// A receiver without a listener is ignored, so a cure can call this before it registers, and the
// guard can follow the normal end.
void ScrubInteractionHandler::RemoveAction(Views::IInteractionReciever* receiver) {
    auto found = onScrubDiseaseActions_.find(receiver);
    if (found == onScrubDiseaseActions_.end()) return;
    scrubHandler_->OnScrub().RemoveListener(found->second);
    onScrubDiseaseActions_.erase(found);
}

void ScrubInteractionHandler::OnToolEnter(Views::IInteractionReciever& receiver, Views::ToolView& tool) {
    Engine::Component* parent = parent_.Get();
    if (parent == nullptr || !gameContext_) {
        Engine::Log::Error("ScrubInteractionHandler: a cure before Init, ignored");
        return;
    }
    StopCure();
    gameContext_->CureCoroutine() = parent->StartRoutine(Cure(receiver, tool));
    const float stageTime = receiver.InteractionTime();
    tool.ToggleProgressBar(true);
    // The bar starts from the progress already made: a stage of 4 s with 3 s left shows 0.25. A
    // stage without time shows full, which also avoids dividing by zero.
    tool.SetProgress(stageTime > 0.0f ? std::clamp((stageTime - receiver.TimeLeft()) / stageTime, 0.0f, 1.0f) : 1.0f);
}

Engine::Routine ScrubInteractionHandler::Cure(Views::IInteractionReciever& receiver, Views::ToolView& tool) {
    // Either party can go with the scene while the cure runs.
    const Engine::Ref<Engine::Component> toolAlive = tool.SelfRef();
    // A receiver that is not a component cannot be watched, so gone() then depends on the tool
    // alone.
    auto* receiverComponent = dynamic_cast<Engine::Component*>(&receiver);
    const Engine::Ref<Engine::Component> receiverAlive =
        receiverComponent != nullptr ? receiverComponent->SelfRef() : Engine::Ref<Engine::Component>{};
    auto gone = [&] { return !toolAlive || (receiverComponent != nullptr && !receiverAlive); };

    struct Listener {
        bool isScrub = false;
        float currentSoundCooldown = 0.0f;
    };
    // Shared with the listener, which holds its own reference instead of pointing into the
    // routine's frame.
    auto listener = std::make_shared<Listener>();
    const float stageTime = std::max(receiver.InteractionTime(), 0.0f);
    // A stage of 5 s with a bonus of 2 takes 3 s at pace 5/3; a stage of 2 s with a bonus of 3 is
    // raised to 1 s at pace 2. The minimum also keeps the divisor above zero.
    const float interactionTime = std::max(stageTime - tool.InteractionTime(), MIN_INTERACTION_TIME);
    // Receiver seconds per second of scrubbing.
    const float pace = stageTime / interactionTime;

    // Without this, storing the new handle would overwrite the old one and leave its listener with
    // no way to remove it.
    RemoveAction(&receiver);
    const Engine::ListenerHandle handle = scrubHandler_->OnScrub().AddListener([listener, toolAlive, &tool](Engine::Vec2) {
        listener->isScrub = true;
        if (listener->currentSoundCooldown <= SOUND_COOLDOWN_READY && toolAlive) {
            listener->currentSoundCooldown = SOUND_COOLDOWN;
            tool.PlaySound();
        }
    });
    onScrubDiseaseActions_[&receiver] = handle;
    const ListenerGuard guard{this, life_, &receiver, handle};

    receiver.BeginInteraction();
    float sleepTime = 0.0f;
    auto progress = [&](float dt) {
        tool.ToggleProgressBar(true);
        receiver.DecreaseInteractionTime(dt * pace);
        // Read back from the receiver, so progress from an earlier cure counts. With a stage of 4
        // s and pace 2, a 0.1 s frame takes 0.2 s; if 2.8 s are then left, 1.2 s are spent and the
        // bar shows 0.3.
        const float spent = stageTime - receiver.TimeLeft();
        receiver.SetProgress(spent);
        tool.SetProgress(stageTime > 0.0f ? std::clamp(spent / stageTime, 0.0f, 1.0f) : 1.0f);
    };

    while (receiver.TimeLeft() > 0.0f) {
        if (gone()) co_return;
        const float dt = tool.GetWorld().GetTime().deltaTime;
        const bool over = tool.LastPlace() == receiver.ParentPlace();
        if (listener->isScrub && over) {
            progress(dt);
            sleepTime = 0.0f;
        } else {
            if (over)
                sleepTime += dt;
            else
                tool.ToggleProgressBar(false);
            if (sleepTime > SLEEP_TIME) progress(dt);
        }
        if (listener->currentSoundCooldown > 0.0f) listener->currentSoundCooldown -= dt;
        // Each movement counts for one pass. One that arrives after this pass stays set for the
        // next, whichever routine resumes first.
        listener->isScrub = false;
        co_await Engine::NextFrame{};
    }
    if (gone()) co_return;
    // Removed before the receiver hears of the end, so nothing that EndInteraction sets off meets
    // this listener.
    RemoveAction(&receiver);
    receiver.EndInteraction();
    gameContext_->CheckCurrentTool();
    tool.ToggleProgressBar(false);
}

}  // namespace QuenbyKids::Molari::UI
