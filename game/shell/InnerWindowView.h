#pragma once
// A placeholder the treatment scenes carry; it does nothing.

#include "engine/core/Component.h"

namespace Engine {
class FieldVisitor;
}

class InnerWindowView final : public Engine::Component {
public:
    void Describe(Engine::FieldVisitor&) {}
};
