#pragma once
// An inner window tool held on the throat's places; the hold handler treats with it.

#include "game/state/InnerWindowToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class InnerWindowHoldToolConfigModel : public InnerWindowToolConfigModel {
public:
    void InitHandler(IInteractionHandlerSource& context) const override {
        SetInteractionHandler(context.InteractionHandlerOf(InteractionTypes::HOLD));
    }

    void Describe(Engine::FieldVisitor& v) { DescribeTool(v); }
};

}  // namespace QuenbyKids::Molari::Core::Config
