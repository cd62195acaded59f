/*
 * Moves a screen between hidden (1) and shown (0), one step per manager update. Attaching finds
 * the canvas parts and starts the show transition; later updates pick the direction from the exit
 * flag and from whether another screen covers this one. An exit with an off-time only sets the
 * flag, and the update that completes the fade removes the screen from its manager.
 */
#include "game/shell/ScreenView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Quenby::UI::View {

using Models::ScreenState;

namespace {

template <class T>
Engine::Ref<T> RefOn(Engine::GameObject& object) {
    // An object without the component gives an empty reference, which the users below test before
    // each use.
    T* component = object.GetComponent<T>();
    return component != nullptr ? component->template SelfRef<T>() : Engine::Ref<T>();
}

}  // namespace

void ScreenView::Attach(const std::shared_ptr<Services::IScreenManagerService>& manager) {
    // Being last among its siblings matches being added last to the manager's list.
    GetGameObject().SetAsLastSibling();
    _screenManagerService = manager;
    _isExiting = false;
    // The position is not reset, so the transition goes on from where it was left; a new screen
    // starts at 1.
    _screenState = ScreenState::TRANSITION_ON;
    _canvasGroup = RefOn<Engine::CanvasGroup>(GetGameObject());
    _canvas = RefOn<Engine::Canvas>(GetGameObject());
    OnAttached();
}

void ScreenView::OnAttached() {
    GetGameObject().SetActive(true);
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(true);
}

void ScreenView::ExitScreen() {
    // With no off-time the screen leaves the manager's list within this call, not at the next
    // update.
    if (_transitionOffTime == 0.0f) {
        RemoveFromManager();
        OnScreenRemoved();
    } else {
        _isExiting = true;
    }
}

void ScreenView::OnScreenRemoved() {
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
    GetGameObject().SetActive(false);
}

void ScreenView::OnUpdateTransition(float position) {
    // Halfway, at position 0.5, the alpha is 0.5^2.2, about 0.22.
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(std::pow(1.0f - position, TRANSITION_CURVE));
}

void ScreenView::OnStateChanged(ScreenState) {}

void ScreenView::OnViewDestroy() {
    // The link is weak, so a screen that outlives its manager has nothing to leave.
    if (auto manager = _screenManagerService.lock()) {
        // Only while the manager still holds it: a removed screen keeps a stale link.
        try {
            manager->RemoveScreen(*this);
        } catch (const std::invalid_argument&) {
        }
    }
}

std::string ScreenView::ToString() const { return GetGameObject().Name(); }

bool ScreenView::IsActive() const {
    return !_otherScreenHasFocus && (_screenState == ScreenState::TRANSITION_ON || _screenState == ScreenState::ACTIVE);
}

void ScreenView::RemoveFromManager() {
    if (auto manager = _screenManagerService.lock()) manager->RemoveScreen(*this);
}

bool ScreenView::UpdateTransition(const Core::GameTime& gameTime, float duration, int direction) {
    // A frame of 0.1 s in a 0.5 s transition moves it by 0.2. A zero duration takes the full step
    // of 1 and completes at once, without dividing by zero.
    const float step = duration == 0.0f ? 1.0f : static_cast<float>(gameTime.UnscaledDeltaTime) / duration;
    _transitionPosition += step * static_cast<float>(direction);
    if ((direction < 0 && _transitionPosition <= 0.0f) || (direction > 0 && _transitionPosition >= 1.0f)) {
        // Clamped before the hook runs: a position above 1 would give pow a negative base, and the
        // alpha would be NaN.
        _transitionPosition = std::clamp(_transitionPosition, 0.0f, 1.0f);
        OnUpdateTransition(_transitionPosition);
        return true;
    }
    OnUpdateTransition(_transitionPosition);
    return false;
}

void ScreenView::OnUpdate(const Core::GameTime& gameTime, bool otherScreenHasFocus, bool coveredByOtherScreen) {
    _otherScreenHasFocus = otherScreenHasFocus;
    // Exiting comes before covering, so an exit under way carries on whatever screens lie above.
    if (_isExiting) {
        _screenState = ScreenState::TRANSITION_OFF;
        if (UpdateTransition(gameTime, _transitionOffTime, 1)) {
            RemoveFromManager();
            OnScreenRemoved();
        }
    } else if (coveredByOtherScreen) {
        _screenState = UpdateTransition(gameTime, _transitionOffTime, 1) ? ScreenState::HIDDEN : ScreenState::TRANSITION_OFF;
    } else {
        // A settled screen passes here every frame too: from 0 the step goes below zero, is
        // clamped back and reports complete, so it stays ACTIVE.
        _screenState = UpdateTransition(gameTime, _transitionOnTime, -1) ? ScreenState::ACTIVE : ScreenState::TRANSITION_ON;
    }
    // A fading screen keeps its canvas enabled; covering turns it off only once the state is
    // HIDDEN.
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(_screenState != ScreenState::HIDDEN);
}

}  // namespace Quenby::UI::View
