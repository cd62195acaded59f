#pragma once
// Pulses its object for as long as it lives: after 1.5 s, scale to 1.2 and back
// twice (four half-second passes), then again from the start.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class FieldVisitor;
}

class ButtonPulsation final : public Engine::Component {
public:
    static constexpr float SCALE = 1.2f;
    static constexpr float DURATION = 0.5f;
    static constexpr int LOOPS = 4;
    static constexpr float DELAY = 1.5f;

    void Describe(Engine::FieldVisitor&) {}

private:
    void Start() override { Pulse(); }
    void Pulse();

    Engine::Tween pulse_;
};
