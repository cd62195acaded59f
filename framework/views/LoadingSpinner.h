#pragma once
// Turns its object about z at a steady rate in real time, so a loading
// indicator keeps moving while the game is paused or a scene loads.

#include "engine/core/Component.h"

namespace Engine {
class FieldVisitor;
}

namespace Brenk {

class LoadingSpinner final : public Engine::Component {
public:
    // Degrees per second; negative turns clockwise.
    float degreesPerSecond = -240.0f;
    void Describe(Engine::FieldVisitor& v);

private:
    void Update() override;
};

}  // namespace Brenk
