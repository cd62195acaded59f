#pragma once
// The game's screen and popup base: a back button and a popup background
// (both optional, both dispatch OnBack), the animator triggers "Show" and
// "Hide" with a pause request, blocking, and the analytics events
// "{name}_open" / "{name}_close" each time its object is shown or hidden.
// Screens are shown and hidden through Toggle; only a screen added to a screen
// manager also runs the manager's transitions (0.25 s on, 0.2 s off).

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/inject/Signal.h"
#include "engine/ui/Button.h"
#include "game/shell/ScreenView.h"
#include "game/state/IScreenSequenceService.h"
#include "services/analytics/IAnalyticsService.h"

class BaseScreenView : public Quenby::UI::View::ScreenView {
public:
    static constexpr const char* SHOW_ANIMATION_PARAM = "Show";
    static constexpr const char* HIDE_ANIMATION_PARAM = "Hide";
    static constexpr const char* PREVIOUS_SCREEN_PARAM = "parameter_string";

    std::shared_ptr<QuenbyKids::Molari::Core::Services::IAnalyticsService> AnalyticsService;
    std::shared_ptr<QuenbyKids::Molari::Core::Services::IScreenSequenceService> ScreenSequenceService;

    // Dispatched once the screen has been removed from its manager.
    Engine::Inject::Signal<> OnScreenExited;
    // The back action: the back button, the popup background, or the back key while focused.
    Engine::Inject::Signal<> OnBack;
    // The pause request: true while the screen covers the game.
    Engine::Inject::Signal<bool> OnPause;

    void Inject(Engine::Inject::Injector& in) override;
    void Describe(Engine::FieldVisitor& v) { DescribeScreen(v); }

    bool CanGoBack() const { return _backButton.Alive(); }
    void ShowBackButton(bool show);
    const std::string& AnalyticsName() const { return _analyticsName; }
    void GoBack() { OnBack.Dispatch(); }
    // The back button and the background stop (true) or resume (false) reacting.
    void SetBlock(bool active);
    // The whole screen stops (true) or resumes (false) taking input.
    void Block(bool block);
    // Shows or hides the screen's object.
    virtual void Toggle(bool show);
    void SetTransparent(bool isTransparent);

protected:
    void DescribeScreen(Engine::FieldVisitor& v);

    // Sets the "Show" or "Hide" trigger and asks for the pause or the resume.
    void OnStateChanged(Quenby::UI::Models::ScreenState nextState) override;
    void OnAttached() override;
    void OnScreenRemoved() override;
    void OnUpdate(const Quenby::Core::GameTime& gameTime, bool otherScreenHasFocus, bool coveredByOtherScreen) override;

    void OnViewCreated() override;
    void OnViewStart() override;
    void OnEnable() override;
    void OnDisable() override;

    Engine::Animator* GetAnimator() const { return _animator.Get(); }
    Engine::Button* BackButton() const { return _backButton.Get(); }
    bool ShouldPause() const { return _shouldPause; }
    void FindAnimator();

private:

    Engine::Ref<Engine::Button> _backButton;
    Engine::Ref<Engine::Button> _background;
    bool _shouldPause = true;
    std::string _analyticsName;
    bool _wantAnalyzePreviousScreen = false;
    Engine::Ref<Engine::Animator> _animator;
};
