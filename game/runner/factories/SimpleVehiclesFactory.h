/*
 * Makes vehicles from the "AllVehicles" list and also hands out their records, so a vehicle's data
 * can be read without creating it.
 */
#pragma once

#include "game/runner/factories/BaseFactory.h"
#include "game/runner/factories/IVehicleFactory.h"
#include "game/runner/factories/RunnerVehicleConfig.h"

namespace QuenbyKids::Runner::Services {

class SimpleVehiclesFactory : public BaseFactory<Config::RunnerVehicleConfig, Views::IVehicleView, IVehicleFactory> {
public:
    SimpleVehiclesFactory() : BaseFactory("AllVehicles") {}

    // Takes the first match, as Create does, so both use the same record; null before loading.
    std::shared_ptr<const Config::RunnerBaseConfig> Record(const std::string& key) const override {
        for (const auto& element : Elements())
            if (element->Key == key) return element;
        return nullptr;
    }
};

}  // namespace QuenbyKids::Runner::Services
