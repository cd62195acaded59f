#pragma once
// A vehicle offered on the choice slider: the key of its vehicle record and its
// availability class (which the race does not read).

#include <string>

#include "engine/content/FieldVisitor.h"
#include "game/state/ContentType.h"

namespace QuenbyKids::Runner::Config {

struct VehicleEntity {
    std::string VehicleKey;
    QuenbyKids::Molari::ContentType ContentType = QuenbyKids::Molari::ContentType::FREE;

    void Describe(Engine::FieldVisitor& v) { v.Field("VehicleKey", VehicleKey).Field("ContentType", ContentType); }
};

}  // namespace QuenbyKids::Runner::Config
