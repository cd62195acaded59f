#pragma once
// An upgrade that takes `_interactionsPerLevel` gestures off per level.

#include "game/state/InteractionUpgradeConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class IntegerUpgradeConfigModel : public InteractionUpgradeConfigModel {
public:
    std::int32_t InteractionsPerLevel() const override { return _interactionsPerLevel; }

    void Describe(Engine::FieldVisitor& v) {
        DescribeUpgrade(v);
        v.Field("_interactionsPerLevel", _interactionsPerLevel);
    }

private:
    std::int32_t _interactionsPerLevel = 1;
};

}  // namespace QuenbyKids::Molari::Core::Config
