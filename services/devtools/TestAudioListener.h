#pragma once
// A developer test component: on every scene change it writes, at error level,
// whether the audio listener is paused and its master volume. Its object is
// kept across scene loads.

#include "engine/core/Component.h"
#include "engine/base/ScopedConnection.h"

namespace Engine {
class FieldVisitor;
}

class TestAudioListener final : public Engine::Component {
public:
    void Describe(Engine::FieldVisitor&) {}

private:
    void Awake() override;
    void OnDestroy() override;
    void LogState();

    Engine::ScopedConnection loaded_;
};
