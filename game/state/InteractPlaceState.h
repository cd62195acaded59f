#pragma once
// The treatment state of a place of the mouth. Tools react only to DISEASED places.

#include <cstdint>
#include <span>

#include "engine/content/FieldVisitor.h"

namespace QuenbyKids::Molari {

enum class InteractPlaceState : std::int32_t { CLEAR = 0, DIRTY = 1, IN_PASTE = 2, REPLACING = 3, DISEASED = 4 };

inline std::span<const Engine::EnumName<InteractPlaceState>> EnumNames(InteractPlaceState) {
    static constexpr Engine::EnumName<InteractPlaceState> names[] = {
        {"CLEAR", InteractPlaceState::CLEAR},         {"DIRTY", InteractPlaceState::DIRTY},
        {"IN_PASTE", InteractPlaceState::IN_PASTE},   {"REPLACING", InteractPlaceState::REPLACING},
        {"DISEASED", InteractPlaceState::DISEASED}};
    return names;
}

}  // namespace QuenbyKids::Molari
