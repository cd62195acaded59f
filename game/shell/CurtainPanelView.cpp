#include "game/shell/CurtainPanelView.h"

#include <algorithm>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"

namespace QuenbyKids::Molari::UI::Views {

using Quenby::UI::Models::ScreenState;

CurtainPanelView* CurtainPanelView::Instance(Engine::World& world) {
    // The first live curtain: a copy that is going away does not count.
    std::vector<CurtainPanelView*> curtains;
    world.FindObjectsOfType<CurtainPanelView>(curtains, true);
    for (auto* curtain : curtains)
        if (!curtain->_isCopy && !curtain->IsDestroyed() && !curtain->GetGameObject().IsDestroying()) return curtain;
    return nullptr;
}

void CurtainPanelView::Inject(Engine::Inject::Injector& in) {
    BaseScreenView::Inject(in);
    in.Get(FakeLoaderSignal);
}

void CurtainPanelView::OnViewAwake() {
    std::vector<CurtainPanelView*> curtains;
    GetWorld().FindObjectsOfType<CurtainPanelView>(curtains, true);
    for (auto* other : curtains) {
        if (other == this || other->_isCopy || other->IsDestroyed() || other->GetGameObject().IsDestroying()) continue;
        _isCopy = true;
        GetWorld().Destroy(GetGameObject());
        return;
    }
    GetWorld().Scenes().DontDestroyOnLoad(GetGameObject());
    auto& events = Engine::AnimationEvents::On(GetGameObject());
    events.Register("OnCurtainDown", *this, &CurtainPanelView::OnCurtainDown);
    events.Register("OnClosed", *this, &CurtainPanelView::OnClosed);
    events.Register("OnOpen", *this, &CurtainPanelView::OnOpen);
}

void CurtainPanelView::OnViewCreated() {
    if (_isCopy) return;
    FindAnimator();
    BaseScreenView::OnViewCreated();
    // A new game starts behind the lowered curtain.
    Toggle(true);
}

void CurtainPanelView::OnViewStart() {
    if (_isCopy) return;
    BaseScreenView::OnViewStart();
    StartRoutine(ListenAfterASecond());
}

Engine::Routine CurtainPanelView::ListenAfterASecond() {
    co_await Engine::WaitRealSeconds{1.0f};
    if (_isRemoved) co_return;
    if (FakeLoaderSignal) FakeLoaderSignal->AddListener(this, &CurtainPanelView::OnFakeSignal);
    _onCurtainDownSignal.AddListener(this, &CurtainPanelView::InvokeCurtainDownCallback);
    _isListening = true;
    // The down report of an action handed over in the first second went unheard: it runs now.
    if (_downUnheard) {
        _downUnheard = false;
        InvokeCurtainDownCallback();
    }
}

void CurtainPanelView::Toggle(bool show) {
    if (auto* animator = GetAnimator()) {
        animator->ResetTrigger(HIDE_ANIMATION_PARAM);
        animator->ResetTrigger(SHOW_ANIMATION_PARAM);
    }
    OnStateChanged(show ? ScreenState::TRANSITION_ON : ScreenState::TRANSITION_OFF);
}

void CurtainPanelView::Dispatch(std::function<void()> callback, bool raise) {
    Toggle(true);
    _callback = std::move(callback);
    raiseCurtain = raise;
    // A new action waits for the down report of this lowering.
    _downUnheard = false;
}

void CurtainPanelView::SetCallback(std::function<void()> callback) {
    Toggle(true);
    _callback = std::move(callback);
    _downUnheard = false;
}

void CurtainPanelView::InvokeCurtainDownCallback() {
    if (!_callback) return;
    bool raise = false;
    // Action and flag are taken before the action runs: a failing action is not run again at the
    // next report, and one the running action hands over runs next, while the curtain is still down.
    while (_callback) {
        auto action = std::move(_callback);
        _callback = nullptr;
        raise = raiseCurtain;
        raiseCurtain = false;
        try {
            action();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("CurtainPanelView: the action behind the curtain failed: ") + e.what());
        } catch (...) {
            Engine::Log::Error("CurtainPanelView: the action behind the curtain failed");
        }
    }
    if (raise) Toggle(false);
}

void CurtainPanelView::StopListening() {
    if (FakeLoaderSignal) FakeLoaderSignal->RemoveListener(this, &CurtainPanelView::OnFakeSignal);
    _onCurtainDownSignal.RemoveListener(this, &CurtainPanelView::InvokeCurtainDownCallback);
    _isListening = false;
}

void CurtainPanelView::OnDisable() {
    BaseScreenView::OnDisable();
    if (_isCopy || _isRemoved) return;
    StopListening();
    _isRemoved = true;
    Toggle(false);
}

void CurtainPanelView::OnCurtainDown() {
    // Whatever runs now runs behind a full cover, not behind the last frame's fade.
    ApplyLook(1.0f);
    if (!_isListening && !_isRemoved && _callback) _downUnheard = true;
    _onCurtainDownSignal.Dispatch();
}

void CurtainPanelView::ApplyLook(float alpha) {
    auto* group = GetCanvasGroup() != nullptr ? GetCanvasGroup() : GetGameObject().GetComponent<Engine::CanvasGroup>();
    if (group == nullptr) return;
    group->SetAlpha(alpha);
    group->SetBlocksRaycasts(alpha > 0.0f);
}

void CurtainPanelView::LateUpdate() {
    auto* animator = GetAnimator();
    if (animator == nullptr) return;
    // The look follows the animation: covering in every state but "Up".
    const float t = std::min(animator->NormalizedTime(), 1.0f);
    float alpha = 1.0f;
    if (animator->IsInState("Up")) alpha = 0.0f;
    else if (animator->IsInState("Lowering")) alpha = t;
    else if (animator->IsInState("Raising")) alpha = 1.0f - t;
    ApplyLook(alpha);
}

}  // namespace QuenbyKids::Molari::UI::Views
