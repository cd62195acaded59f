/*
 * Runs the shared start and end of a mini-game, with signals going out before the panel's
 * visibility changes. StartMinigame and EndMinigame both go through the virtual Toggle, so a
 * derived panel can change how it shows and hides.
 */
#include "game/treatment/minigames/MinigamePanelView.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace QuenbyKids::Molari::UI::Views {

void MinigamePanelView::OnViewAwake() {
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>()) animator_ = animator->SelfRef<Engine::Animator>();
}

void MinigamePanelView::StartMinigame(std::function<void()> finishCallback) {
    finishCallback_ = std::move(finishCallback);
    onStart_.Dispatch();
    Toggle(true);
}

void MinigamePanelView::Toggle(bool show) {
    GetGameObject().SetActive(show);
    // Only showing fires the trigger, after the object is active.
    if (show)
        if (Engine::Animator* animator = animator_.Get()) animator->SetTrigger(OPEN_ANIMATOR_PARAMETER);
}

void MinigamePanelView::EndMinigame() {
    onFinish_.Dispatch();
    Toggle(false);
    // Kept after the run: the tool's callback is the same on every run.
    if (finishCallback_) {
        // Runs a copy, so a callback that starts the game again can replace finishCallback_
        // without destroying the function being run.
        auto callback = finishCallback_;
        callback();
    }
}

void MinigamePanelView::OnViewDestroy() {
    onFinish_.RemoveAllListeners();
    onStart_.RemoveAllListeners();
}

}  // namespace QuenbyKids::Molari::UI::Views
