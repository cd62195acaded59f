#pragma once
// A tool whose cures the treatment scene's hold handler runs.

#include "game/state/ToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class HoldToolConfigModel : public ToolConfigModel {
public:
    void InitHandler(IInteractionHandlerSource& context) const override {
        SetInteractionHandler(context.InteractionHandlerOf(InteractionTypes::HOLD));
    }

    void Describe(Engine::FieldVisitor& v) { DescribeTool(v); }
};

}  // namespace QuenbyKids::Molari::Core::Config
