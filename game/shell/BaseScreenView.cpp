/*
 * Gives screens their shared behaviour: back and background buttons, show and hide animations,
 * pause requests and analytics. Input and state changes leave as signals (OnBack, OnPause,
 * OnScreenExited) for listeners to act on. Open and close events are logged as the object is
 * enabled and disabled, using the injected services. The ScreenView base is called first in the
 * removal and update hooks.
 */
#include "game/shell/BaseScreenView.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/inject/Injector.h"

using Quenby::UI::Models::ScreenState;
using QuenbyKids::Molari::Core::Services::AnalyticsParam;

void BaseScreenView::Inject(Engine::Inject::Injector& in) {
    in.Get(AnalyticsService);
    in.Get(ScreenSequenceService);
}

void BaseScreenView::DescribeScreen(Engine::FieldVisitor& v) {
    v.Field("_backButton", _backButton).Field("_background", _background).Field("_shouldPause", _shouldPause);
    v.Field("_analyticsName", _analyticsName).Field("_wantAnalyzePreviousScreen", _wantAnalyzePreviousScreen);
}

void BaseScreenView::OnViewCreated() {
    if (auto* back = _backButton.Get()) back->OnClick().Connect(this, &BaseScreenView::GoBack);
    if (auto* background = _background.Get()) {
        // The background shows for popups only, and only then does tapping it go back, like the
        // back button.
        background->GetGameObject().SetActive(IsPopup());
        if (IsPopup()) background->OnClick().Connect(this, &BaseScreenView::GoBack);
    }
}

void BaseScreenView::OnViewStart() { FindAnimator(); }

// Called at view start and again on attaching, so the reference is filled whichever comes first.
// Without an Animator it becomes empty, and the state changes below skip their triggers.
void BaseScreenView::FindAnimator() {
    Engine::Animator* animator = GetGameObject().GetComponent<Engine::Animator>();
    _animator = animator != nullptr ? animator->SelfRef<Engine::Animator>() : Engine::Ref<Engine::Animator>();
}

void BaseScreenView::ShowBackButton(bool show) {
    if (auto* back = _backButton.Get()) back->GetGameObject().SetActive(show);
}

// Blocks just the back and background buttons; the rest of the screen still reacts. Block covers
// the whole canvas group instead.
void BaseScreenView::SetBlock(bool active) {
    if (auto* back = _backButton.Get()) back->SetInteractable(!active);
    if (auto* background = _background.Get()) background->SetInteractable(!active);
}

void BaseScreenView::Block(bool block) {
    // Prefers the group the screen already holds and falls back to one on its own object; with
    // neither, nothing happens.
    if (auto* group = GetCanvasGroup() ? GetCanvasGroup() : GetGameObject().GetComponent<Engine::CanvasGroup>())
        group->SetInteractable(!block);
}

void BaseScreenView::Toggle(bool show) { GetGameObject().SetActive(show); }

// Changes alpha only: the object stays active and its interactable state is untouched, unlike with
// Toggle and Block.
void BaseScreenView::SetTransparent(bool isTransparent) {
    if (auto* group = GetCanvasGroup() ? GetCanvasGroup() : GetGameObject().GetComponent<Engine::CanvasGroup>())
        group->SetAlpha(isTransparent ? 0.0f : 1.0f);
}

void BaseScreenView::OnStateChanged(ScreenState nextState) {
    if (nextState == ScreenState::TRANSITION_ON) {
        if (auto* animator = _animator.Get()) animator->SetTrigger(SHOW_ANIMATION_PARAM);
        // The pause is requested as the screen comes in and released as it starts to leave. The
        // requests are counted, so each true needs its false; other states send neither.
        if (_shouldPause) OnPause.Dispatch(true);
    } else if (nextState == ScreenState::TRANSITION_OFF) {
        if (auto* animator = _animator.Get()) animator->SetTrigger(HIDE_ANIMATION_PARAM);
        if (_shouldPause) OnPause.Dispatch(false);
    }
}

void BaseScreenView::OnAttached() {
    // The times are set before the base's OnAttached runs, so it already sees them.
    SetTransitionOnTime(0.25f);
    SetTransitionOffTime(0.2f);
    ScreenView::OnAttached();
    FindAnimator();
}

void BaseScreenView::OnScreenRemoved() {
    ScreenView::OnScreenRemoved();
    // Sent last, so listeners hear of the exit after the base has finished the removal.
    OnScreenExited.Dispatch();
}

void BaseScreenView::OnUpdate(const Quenby::Core::GameTime& gameTime, bool otherScreenHasFocus, bool coveredByOtherScreen) {
    ScreenView::OnUpdate(gameTime, otherScreenHasFocus, coveredByOtherScreen);
    // Without the focus check, one release of Escape would send back from several stacked screens
    // at once.
    if (!otherScreenHasFocus && GetWorld().GetInput().GetKeyUp(Engine::Key::Escape)) OnBack.Dispatch();
}

void BaseScreenView::OnEnable() {
    // Before the view is injected (a view outside any context view registers at its Start) there is nowhere to log.
    if (_analyticsName.empty() || !AnalyticsService) return;
    const std::string previous = ScreenSequenceService ? ScreenSequenceService->PreviousScreenName() : std::string();
    // A screen named "shop" logs "shop_open" here and "shop_close" when disabled. The previous
    // screen is added only if wanted and known.
    const std::string event = _analyticsName + "_open";
    if (_wantAnalyzePreviousScreen && !previous.empty()) {
        const std::array<AnalyticsParam, 1> params{AnalyticsParam(PREVIOUS_SCREEN_PARAM, previous)};
        AnalyticsService->LogEvent(event, params);
    } else {
        AnalyticsService->LogEvent(event);
    }
}

void BaseScreenView::OnDisable() {
    if (_analyticsName.empty() || !AnalyticsService) return;
    AnalyticsService->LogEvent(_analyticsName + "_close");
    // Reached only for a named screen with analytics injected, so unnamed screens never enter the
    // sequence as closed.
    if (ScreenSequenceService) ScreenSequenceService->OnCloseCurrentScreen(_analyticsName);
}
