#pragma once
// A frame-rate text for a canvas a scene's author places: the smoothed frame
// time's rate, without decimals. Its object is kept across scene loads.

#include <string>

#include "engine/core/Component.h"
#include "engine/base/Ref.h"

namespace Engine {
class FieldVisitor;
class Text;
}  // namespace Engine

class FPSCanvas final : public Engine::Component {
public:
    // The smoothed frame time after one more frame of `unscaledDelta` seconds.
    static float Smooth(float deltaTime, float unscaledDelta) { return deltaTime + (unscaledDelta - deltaTime) * 0.1f; }
    // "{0:0.}": the rate rounded to a whole number.
    static std::string Format(float deltaTime);

    float deltaTime() const { return _deltaTime; }
    void Describe(Engine::FieldVisitor& v);

private:
    void Awake() override;
    void Update() override;

    float _deltaTime = 0.0f;
    Engine::Ref<Engine::Text> _text;
};
