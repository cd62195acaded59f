/*
 * Shows, changes and hides one line of text through a single agent. Show switches the agent on,
 * sets the text and may start a timed hide; Hide and the timed routine both end in HideMessage.
 * pendingHide_ holds the one hide that is waiting, and it is cancelled before another is started.
 */
#include "framework/views/ServiceMessage.h"

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace Brenk {

ServiceMessage* ServiceMessage::Show(const std::string& message, float duration) {
    if (!CheckUIAgent(kTemplate)) {
        CheckAgent();
        if (ServiceMessage* bare = Agent()) bare->bare_ = true;
        return Agent();
    }
    ServiceMessage* agent = Agent();
    // bare_ is not cleared again in this class, so an agent once marked bare stays silent.
    if (agent == nullptr || agent->bare_) return agent;
    // Must come before HideDelay, which starts its routine only on an object active in the
    // hierarchy.
    agent->GetGameObject().SetActive(true);
    agent->SetMessage(message);
    agent->CancelHide();
    if (duration > 0.0f) agent->HideDelay(duration);
    return agent;
}

void ServiceMessage::Hide(float delay) {
    ServiceMessage* agent = Agent();
    if (agent == nullptr || agent->bare_) return;
    if (delay > 0.0f)
        agent->HideDelay(delay);
    else
        agent->HideMessage();
}

Engine::Vec2 ServiceMessage::AnchorPoint(Engine::TextAnchor anchor) {
    const int a = static_cast<int>(anchor);
    // Integer division picks the row and the remainder the column: value 5 gives column 2 and row
    // 1, so (1, 0.5); value 0 gives (0, 1).
    return Engine::Vec2{static_cast<float>(a % 3) * 0.5f, 1.0f - static_cast<float>(a / 3) * 0.5f};
}

ServiceMessage& ServiceMessage::SetPosition(Engine::TextAnchor anchor) {
    if (bare_) return *this;
    const Engine::Vec2 point = AnchorPoint(anchor);
    Engine::Transform& rect = GetTransform();
    rect.SetPivot(point);
    rect.SetAnchorMin(point);
    rect.SetAnchorMax(point);
    return *this;
}

ServiceMessage& ServiceMessage::SetAlligment(Engine::TextAnchor anchor) {
    if (Engine::Text* text = message_.Get(); text != nullptr && !bare_) text->SetAlignment(anchor);
    return *this;
}

ServiceMessage& ServiceMessage::SetMessage(const std::string& message) {
    if (Engine::Text* text = message_.Get(); text != nullptr && !bare_) text->SetText(message);
    return *this;
}

std::string ServiceMessage::Message() const {
    const Engine::Text* text = message_.Get();
    return text != nullptr ? text->GetText() : std::string();
}

void ServiceMessage::HideDelay(float delay) {
    if (bare_) return;
    CancelHide();
    // On an inactive object no hide is scheduled, but an earlier one has still been cancelled.
    if (GetGameObject().ActiveInHierarchy()) pendingHide_ = StartRoutine(HideAfter(delay));
}

void ServiceMessage::HideMessage() {
    if (bare_) return;
    CancelHide();
    GetGameObject().SetActive(false);
}

void ServiceMessage::AgentAwake() {
    Engine::GameObject& self = GetGameObject();
    if (Engine::Text* text = self.GetComponentInChildren<Engine::Text>(true)) message_ = text->SelfRef<Engine::Text>();
}

void ServiceMessage::CancelHide() {
    if (pendingHide_.Valid()) StopRoutine(pendingHide_);
    pendingHide_ = {};
}

Engine::Routine ServiceMessage::HideAfter(float delay) {
    co_await Engine::WaitSeconds{delay};
    // Cleared before HideMessage, whose CancelHide would otherwise stop the very routine that is
    // running.
    pendingHide_ = {};
    HideMessage();
}

}  // namespace Brenk
