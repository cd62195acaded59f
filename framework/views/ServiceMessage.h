#pragma once
// The service canvas's overlay text line, made on the first Show from the
// object template "ServiceMessage" as the last child of the service canvas
// (above the fade), then switched on and off. A Show cancels a pending hide.
// Without the template the agent is bare: it sits on the service container,
// shows nothing, and every message call on it does nothing. Main thread only.

#include <string>
#include <string_view>

#include "engine/routines/Routine.h"
#include "engine/ui/TextAnchor.h"
#include "framework/services/AgentObject.h"

namespace Engine {
class FieldVisitor;
class Text;
}  // namespace Engine

namespace Brenk {

class ServiceMessage : public AgentObject<ServiceMessage> {
public:
    static constexpr std::string_view kTemplate = "ServiceMessage";
    // The name of its delayed hide.
    static constexpr std::string_view kHideMessage = "HideMessage";

    // ---- Static front
    // Shows `message`; with `duration` > 0 hides it after that many seconds of game time.
    static ServiceMessage* Show(const std::string& message, float duration = 0.0f);
    // Hides now, or after `delay` seconds of game time; nothing without a (non-bare) agent.
    static void Hide(float delay = 0.0f);

    // ---- On the agent; each does nothing on a bare agent
    // Places the box at one of the nine anchors (its pivot and both anchors).
    ServiceMessage& SetPosition(Engine::TextAnchor anchor);
    ServiceMessage& SetAlligment(Engine::TextAnchor anchor);
    ServiceMessage& SetMessage(const std::string& message);
    void HideDelay(float delay);
    void HideMessage();

    bool IsBare() const { return bare_; }
    std::string Message() const;
    // The point an anchor stands for: ((a mod 3) / 2, 1 - (a div 3) / 2).
    static Engine::Vec2 AnchorPoint(Engine::TextAnchor anchor);

    void Describe(Engine::FieldVisitor&) {}

private:
    void AgentAwake() override;
    void CancelHide();
    Engine::Routine HideAfter(float delay);

    Engine::Ref<Engine::Text> message_;
    Engine::RoutineHandle pendingHide_;
    bool bare_ = false;
};

}  // namespace Brenk
