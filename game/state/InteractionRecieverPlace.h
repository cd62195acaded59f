#pragma once
// Where a treatable thing sits in the mouth (or on the floor of the room).

#include <cstdint>
#include <span>

#include "engine/content/FieldVisitor.h"

namespace QuenbyKids::Molari {

enum class InteractionRecieverPlace : std::int32_t { NONE = 0, TOOTH = 1, CHEEK = 2, INNER_WINDOW = 3, FLOOR = 4 };

inline std::span<const Engine::EnumName<InteractionRecieverPlace>> EnumNames(InteractionRecieverPlace) {
    static constexpr Engine::EnumName<InteractionRecieverPlace> names[] = {
        {"NONE", InteractionRecieverPlace::NONE},
        {"TOOTH", InteractionRecieverPlace::TOOTH},
        {"CHEEK", InteractionRecieverPlace::CHEEK},
        {"INNER_WINDOW", InteractionRecieverPlace::INNER_WINDOW},
        {"FLOOR", InteractionRecieverPlace::FLOOR}};
    return names;
}

}  // namespace QuenbyKids::Molari
