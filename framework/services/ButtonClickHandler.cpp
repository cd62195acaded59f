#include "framework/services/ButtonClickHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "framework/services/RectUtils.h"

namespace Brenk {
namespace {

void Prepare(Engine::Component& self, bool centerPivot) {
    if (auto* animator = self.GetGameObject().GetComponent<Engine::Animator>()) animator->SetUnscaledTime(true);
    if (centerPivot && self.GetTransform().IsRect()) RectUtils::CenterPivot(self.GetTransform());
}

}  // namespace

void ButtonClickHandler::Awake() {
    if (auto* b = GetGameObject().GetComponent<Engine::Button>()) {
        button_ = b->SelfRef<Engine::Button>();
        connection_ = b->OnClick().Connect([this] { OnButtonClick(); });
    }
    Prepare(*this, center_pivot);
    OnCreated();
}

void ButtonClickHandler::OnDestroy() {
    if (Engine::Button* b = button_.Get(); b != nullptr && connection_ != 0) b->OnClick().Disconnect(connection_);
}

void ToggleButton::Awake() {
    if (auto* t = GetGameObject().GetComponent<Engine::Toggle>()) {
        toggle_ = t->SelfRef<Engine::Toggle>();
        connection_ = t->OnValueChanged().Connect([this](bool on) { OnValueChanged(on); });
    }
    Prepare(*this, center_pivot);
    OnCreated();
}

void ToggleButton::OnDestroy() {
    if (Engine::Toggle* t = toggle_.Get(); t != nullptr && connection_ != 0) t->OnValueChanged().Disconnect(connection_);
}

void ToggleButton::SetToggle(bool param) {
    if (Engine::Toggle* t = toggle_.Get()) t->SetIsOn(param);
}

}  // namespace Brenk
