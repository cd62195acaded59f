#pragma once
// A receiver that is dirt: it asks for particles where it was cleaned away.

#include "engine/base/Math.h"
#include "engine/inject/Signal.h"

namespace QuenbyKids::Molari::UI::Views {

class IDirtView {
public:
    virtual ~IDirtView() = default;
    // Raised with the dirt's world position (x, y) when it is gone.
    virtual Engine::Inject::SignalSink<Engine::Vec2>& NeedParticlesSignal() = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
