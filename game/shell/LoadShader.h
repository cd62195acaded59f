#pragma once
// Re-binds a material to the installed shader of its name. The engine draws
// without shaders, so there is nothing to re-bind: it only says so.

#include "engine/core/Component.h"

namespace Engine {
class FieldVisitor;
}

class LoadShader final : public Engine::Component {
public:
    void Describe(Engine::FieldVisitor&) {}

private:
    void Start() override;
};
