#pragma once
// How a disease stage is cured: the gesture a tool's handler waits for.

#include <cstdint>
#include <span>

#include "engine/content/FieldVisitor.h"

namespace QuenbyKids::Molari {

enum class InteractionTypes : std::int32_t { NONE = 0, HOLD = 1, SWIPE = 2, SCRUB = 3, WINDOW = 4, TAP = 5, DROP = 6 };

inline std::span<const Engine::EnumName<InteractionTypes>> EnumNames(InteractionTypes) {
    static constexpr Engine::EnumName<InteractionTypes> names[] = {
        {"NONE", InteractionTypes::NONE}, {"HOLD", InteractionTypes::HOLD},     {"SWIPE", InteractionTypes::SWIPE},
        {"SCRUB", InteractionTypes::SCRUB}, {"WINDOW", InteractionTypes::WINDOW}, {"TAP", InteractionTypes::TAP},
        {"DROP", InteractionTypes::DROP}};
    return names;
}

}  // namespace QuenbyKids::Molari
