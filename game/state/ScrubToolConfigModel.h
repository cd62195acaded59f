#pragma once
// A tool whose cures the treatment scene's scrub handler runs.

#include "game/state/ToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class ScrubToolConfigModel : public ToolConfigModel {
public:
    void InitHandler(IInteractionHandlerSource& context) const override {
        SetInteractionHandler(context.InteractionHandlerOf(InteractionTypes::SCRUB));
    }

    void Describe(Engine::FieldVisitor& v) { DescribeTool(v); }
};

}  // namespace QuenbyKids::Molari::Core::Config
