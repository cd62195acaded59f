/*
 * Runs a cure as a routine on a host object placed in the scene. Init makes that host and must
 * come before OnToolEnter, which otherwise logs an error and ignores the request. OnToolEnter puts
 * the new cure in the context's shared slot, and Cure then updates receiver and tool frame by
 * frame until the time runs out, one of them disappears or the context has no current tool.
 */
#include "game/treatment/handlers/HoldInteractionHandler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/inject/ContextView.h"
#include "engine/inject/Injector.h"
#include "game/treatment/handlers/InteractionParent.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/tools/ToolView.h"

namespace QuenbyKids::Molari::UI {

void HoldInteractionHandler::Inject(Engine::Inject::Injector& in) { in.Get(gameContext_); }

Engine::GameObject* HoldInteractionHandler::ParentObject() const {
    Engine::Component* parent = parent_.Get();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

void HoldInteractionHandler::Init() {
    if (parent_) return;
    Engine::Inject::ContextView* view = gameContext_ ? gameContext_->GetContextView() : nullptr;
    if (view == nullptr) {
        Engine::Log::Error("HoldInteractionHandler: no scene to host the cures");
        return;
    }
    auto& host = view->GetWorld().CreateObject("HoldInteractionParent").AddComponent<InteractionParent>();
    parent_ = host.SelfRef();
}

void HoldInteractionHandler::StopCure() {
    Engine::Component* parent = parent_.Get();
    // Does nothing without a host or a valid handle, so it may be called when no cure runs.
    if (parent != nullptr && gameContext_ && gameContext_->CureCoroutine().Valid()) parent->StopRoutine(gameContext_->CureCoroutine());
}

void HoldInteractionHandler::StopInteraction() { StopCure(); }

void HoldInteractionHandler::OnToolExit(Views::IInteractionReciever* /*receiver*/, Views::ToolView& tool) {
    StopCure();
    tool.SetProgress(0);
    tool.ToggleProgressBar(false);
}

void HoldInteractionHandler::OnToolEnter(Views::IInteractionReciever& receiver, Views::ToolView& tool) {
    Engine::Component* parent = parent_.Get();
    if (parent == nullptr || !gameContext_) {
        Engine::Log::Error("HoldInteractionHandler: a cure before Init, ignored");
        return;
    }
    // The slot is overwritten below; a cure still running there would lose its handle and go on
    // beside the new one.
    StopCure();
    tool.InteractionBegin();
    gameContext_->CureCoroutine() = parent->StartRoutine(Cure(receiver, tool));
    tool.ToggleProgressBar(true);
    tool.SetProgress(0);
}

Engine::Routine HoldInteractionHandler::Cure(Views::IInteractionReciever& receiver, Views::ToolView& tool) {
    // Either party can go with the scene while the cure runs.
    const Engine::Ref<Engine::Component> toolAlive = tool.SelfRef();
    auto* receiverComponent = dynamic_cast<Engine::Component*>(&receiver);
    const Engine::Ref<Engine::Component> receiverAlive =
        receiverComponent != nullptr ? receiverComponent->SelfRef() : Engine::Ref<Engine::Component>{};
    // A receiver that is not a component cannot be tracked, so then only the tool's disappearance
    // is noticed.
    auto gone = [&] { return !toolAlive || (receiverComponent != nullptr && !receiverAlive); };

    const float stageTime = receiver.InteractionTime();
    // With a 4 s stage and a 1 s bonus, timeToCure is 3 and pace 0.75. A receiver with 2 s left
    // starts currentTime at 1.5, so the first pass writes 4 - 1.5 / 0.75 = 2 to it and shows the
    // tool half full.
    const float timeToCure = std::max(stageTime - tool.InteractionTime(), MIN_INTERACTION_TIME);
    // Real seconds per stage second: a bonus shortens the cure, a short stage is not stretched.
    const float pace = stageTime > 0.0f ? std::min(1.0f, timeToCure / stageTime) : 1.0f;
    float currentTime = std::clamp(receiver.TimeLeft(), 0.0f, std::max(stageTime, 0.0f)) * pace;
    receiver.BeginInteraction();
    if (receiver.IsToolSnapToReciever()) tool.SnapToPlace(receiver);

    while (currentTime > 0.0f) {
        if (gone()) co_return;
        receiver.SetProgress(stageTime - std::min(currentTime / pace, stageTime));
        tool.SetProgress(std::clamp(1.0f - currentTime / timeToCure, 0.0f, 1.0f));
        currentTime -= tool.GetWorld().GetTime().deltaTime;
        if (gameContext_->CurrentToolView() == nullptr) {
            // Clears the tool's bar only; the receiver keeps the progress written above.
            OnToolExit(nullptr, tool);
            co_return;
        }
        co_await Engine::NextFrame{};
    }
    // The loop may end right after a frame's wait, during which either could have gone.
    if (gone()) co_return;
    // Ended first, so the tool check handed to InteractionEnd runs after the stage is closed.
    receiver.EndInteraction();
    // The context is bound without ownership; it outlives the scene's tools and their finish.
    GameUIContext* context = gameContext_.get();
    tool.InteractionEnd(false, true, false, [context] { context->CheckAllTools(); });
}

}  // namespace QuenbyKids::Molari::UI
