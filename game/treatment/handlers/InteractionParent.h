#pragma once
// An empty scene component: the host of the interaction handlers' routines.

#include "engine/core/Component.h"

namespace QuenbyKids::Molari::UI {

class InteractionParent final : public Engine::Component {
public:
    void Describe(Engine::FieldVisitor&) {}
};

}  // namespace QuenbyKids::Molari::UI
