#pragma once
// The patient choice's countdown label: shows the time left as "MM:SS" with a
// colon that blinks (a blank on every other half second), or "HH:MM:SS"
// while an hour or more is left, redrawn every 0.5 s of real time; at zero it
// announces the end and hides itself. The label is the one set in the editor,
// else the text on the view's own object.

#include <chrono>
#include <string>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/routines/Routine.h"

namespace Engine {
class FieldVisitor;
class Text;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class CooldownView : public Engine::Inject::View {
public:
    Engine::Owned<CooldownView, Engine::Inject::Signal<>> OnCooldownEnds;

    // Shows or hides the label's object; hiding also stops a running countdown.
    void Toggle(bool show);
    // Stops a running countdown and counts down from `span` (whole seconds); a span not above
    // zero ends at once.
    void StartCooldown(std::chrono::seconds span);
    // The label for `seconds` left at half-second tick `tick` (the colon blinks on odd ticks).
    static std::string Format(long long seconds, int tick);

    long long secondsLeft() const { return left_; }
    bool running() const { return running_; }
    void Describe(Engine::FieldVisitor& v);

private:
    Engine::Routine Countdown();
    void End();
    void Draw(int tick);

    Engine::Ref<Engine::Text> _label;
    Engine::RoutineHandle routine_;
    long long left_ = 0;
    bool running_ = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
