#pragma once
// A lane-button press: the button's action. The race context's own single instance.

#include "engine/inject/Signal.h"
#include "game/runner/views/ButtonAction.h"

namespace QuenbyKids::Runner::Signals {

class UIButtonSignal : public Engine::Inject::Signal<Views::ButtonAction> {};

}  // namespace QuenbyKids::Runner::Signals
