#pragma once
// An upgrade that takes `_timePerLevel` seconds off per level.

#include "game/state/InteractionUpgradeConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class TimingUpgradeConfigModel : public InteractionUpgradeConfigModel {
public:
    float TimePerLevel() const override { return _timePerLevel; }

    void Describe(Engine::FieldVisitor& v) {
        DescribeUpgrade(v);
        v.Field("_timePerLevel", _timePerLevel);
    }

private:
    float _timePerLevel = 0.5f;
};

}  // namespace QuenbyKids::Molari::Core::Config
