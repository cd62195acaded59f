#pragma once
// The base interaction record: nothing needed, no gesture. Content uses its
// subclasses; the class a record file names decides the gesture.

#include "engine/content/FieldVisitor.h"
#include "game/state/IInteractionConfig.h"

namespace QuenbyKids::Molari::Core::Config {

class InteractionConfig : public IInteractionConfig {
public:
    std::int32_t Interactions() const override { return 0; }
    float Time() const override { return 0.0f; }
    InteractionTypes InteractionType() const override { return InteractionTypes::NONE; }

    void Describe(Engine::FieldVisitor&) {}
};

}  // namespace QuenbyKids::Molari::Core::Config
