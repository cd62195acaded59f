#pragma once
// The screen base: a view with timed show and hide transitions over its
// canvas group, driven by the screen manager it is attached to. Position 0 is
// fully shown, 1 fully hidden; the alpha is (1 - position)^2.2. Transitions run
// on real (unscaled) time. The object carries a Canvas and a CanvasGroup.

#include <memory>

#include "engine/base/Ref.h"
#include "engine/inject/View.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/IScreenManagerService.h"

namespace Quenby::UI::View {

class ScreenView : public Engine::Inject::View, public Models::IScreenModel {
public:
    static constexpr float TRANSITION_CURVE = 2.2f;

    bool IsPopup() const override { return isPopup_; }
    Models::ScreenState State() const override { return _screenState; }
    void Attach(const std::shared_ptr<Services::IScreenManagerService>& manager) override;
    void OnUpdate(const Core::GameTime& gameTime, bool otherScreenHasFocus, bool coveredByOtherScreen) override;
    void ExitScreen() override;
    std::string ToString() const override;

    // No other screen had the focus in the last update, and the screen is showing or shown.
    bool IsActive() const;
    float TransitionOnTime() const { return _transitionOnTime; }
    void SetTransitionOnTime(float seconds) { _transitionOnTime = seconds; }
    float TransitionOffTime() const { return _transitionOffTime; }
    void SetTransitionOffTime(float seconds) { _transitionOffTime = seconds; }
    bool IsExiting() const { return _isExiting; }
    float TransitionPosition() const { return _transitionPosition; }
    // The manager it is attached to, while that lives.
    std::shared_ptr<Services::IScreenManagerService> ScreenManagerService() const { return _screenManagerService.lock(); }

protected:
    // Popups set this on creation, before the base creation step.
    void SetIsPopup(bool popup) { isPopup_ = popup; }
    Engine::CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }

    virtual void OnUpdateTransition(float position);
    virtual void OnScreenRemoved();
    virtual void OnAttached();
    virtual void OnStateChanged(Models::ScreenState nextState);

    // A destroyed screen leaves its manager's list.
    void OnViewDestroy() override;

private:
    // Advances the transition of `duration` seconds towards hidden (+1) or shown (-1); true once complete.
    bool UpdateTransition(const Core::GameTime& gameTime, float duration, int direction);
    void RemoveFromManager();

    std::weak_ptr<Services::IScreenManagerService> _screenManagerService;
    bool _isExiting = false;
    bool isPopup_ = false;
    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    bool _otherScreenHasFocus = false;
    Models::ScreenState _screenState = Models::ScreenState::HIDDEN;
    float _transitionOffTime = 0.0f;
    float _transitionOnTime = 0.0f;
    float _transitionPosition = 1.0f;
};

}  // namespace Quenby::UI::View
