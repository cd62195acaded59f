#pragma once
// One factory's list of element records, in authored order.

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldVisitor.h"
#include "game/runner/factories/RunnerBaseConfig.h"

namespace QuenbyKids::Runner::Config {

class RunnerElementsConfig {
public:
    std::vector<Engine::AssetRef<RunnerBaseConfig>> Elements;

    void Describe(Engine::FieldVisitor& v) { v.Field("Elements", Elements); }
};

}  // namespace QuenbyKids::Runner::Config
