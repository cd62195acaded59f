#pragma once
// The configured availability class of a patient, vehicle or tool skin.

#include <cstdint>
#include <span>

#include "engine/content/FieldVisitor.h"

namespace QuenbyKids::Molari {

enum class ContentType : std::int32_t { FREE = 0, REWARD = 1, PAID = 2 };

inline std::span<const Engine::EnumName<ContentType>> EnumNames(ContentType) {
    static constexpr Engine::EnumName<ContentType> names[] = {
        {"FREE", ContentType::FREE}, {"REWARD", ContentType::REWARD}, {"PAID", ContentType::PAID}};
    return names;
}

}  // namespace QuenbyKids::Molari
