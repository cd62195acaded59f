/*
 * Runs a countdown as a routine that takes seconds off left_ and redraws the label. StartCooldown
 * replaces a countdown already under way, and both ways to zero, a span of zero or less and the
 * routine running out, go through End. The routine and the public calls share left_ and running_,
 * and running_ tells whether routine_ is still there to be stopped.
 */
#include "game/treatment/choice/CooldownView.h"

#include <fmt/format.h>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace QuenbyKids::Molari::UI::Views {

std::string CooldownView::Format(long long seconds, int tick) {
    if (seconds < 0) seconds = 0;
    const long long hours = seconds / 3600;
    const long long minutes = (seconds / 60) % 60;
    const long long secs = seconds % 60;
    if (hours >= 1) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
    return tick % 2 == 0 ? fmt::format("{:02}:{:02}", minutes, secs) : fmt::format("{:02} {:02}", minutes, secs);
}

void CooldownView::Toggle(bool show) {
    if (!show && running_) {
        StopRoutine(routine_);
        running_ = false;
    }
    GetGameObject().SetActive(show);
}

void CooldownView::StartCooldown(std::chrono::seconds span) {
    if (running_) StopRoutine(routine_);
    running_ = false;
    left_ = span.count();
    if (left_ <= 0) {
        End();
        return;
    }
    running_ = true;
    routine_ = StartRoutine(Countdown());
}

void CooldownView::Draw(int tick) {
    // Without a label set in the editor, the text on the view's own object.
    if (!_label) {
        if (auto* own = GetGameObject().GetComponent<Engine::Text>()) _label = own->SelfRef<Engine::Text>();
    }
    if (Engine::Text* label = _label.Get()) label->SetText(Format(left_, tick));
}

Engine::Routine CooldownView::Countdown() {
    int tick = 0;
    Draw(tick);
    while (true) {
        // A span of 2 shows "00:02", then "00 01" at 0.5 s and "00:01" at 1 s, and ends at 1.5 s.
        co_await Engine::WaitRealSeconds{0.5f};
        // A second goes on the first tick and on every second tick after it.
        if (tick % 2 == 0) --left_;
        ++tick;
        if (left_ <= 0) break;
        Draw(tick);
    }
    // Cleared before End, so that the Toggle(false) there does not stop the routine this code is
    // still running in.
    running_ = false;
    End();
}

void CooldownView::End() {
    left_ = 0;
    OnCooldownEnds.Dispatch();
    Toggle(false);
}

void CooldownView::Describe(Engine::FieldVisitor& v) { v.Field("_label", _label); }

}  // namespace QuenbyKids::Molari::UI::Views
