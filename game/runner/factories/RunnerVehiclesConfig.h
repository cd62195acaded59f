#pragma once
// The vehicles of the choice slider, in slider order (the built-in resource "vehicles").

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "game/runner/factories/VehicleEntity.h"

namespace QuenbyKids::Runner::Config {

class RunnerVehiclesConfig {
public:
    std::vector<VehicleEntity> Vehicles;

    void Describe(Engine::FieldVisitor& v) { v.Field("Vehicles", Vehicles); }
};

}  // namespace QuenbyKids::Runner::Config
