#pragma once
// Destroys its object `seconds` of game time after OnStart, which whatever the
// scene's author binds calls (the engine's own start does not).

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"

namespace Brenk {

class DestroyWithDelay final : public Engine::Component {
public:
    float seconds = 3.0f;
    void Describe(Engine::FieldVisitor& v) { v.Field("seconds", seconds); }
    void OnStart();
};

}  // namespace Brenk
