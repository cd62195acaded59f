#pragma once
// How a scene switch fades: Default takes the settings' method; None has no fade.

#include <cstdint>
#include <span>

#include "engine/content/FieldVisitor.h"

namespace Brenk {

enum class TransitionMethod : std::int32_t { Default = 0, Tween = 1, None = 2 };
std::span<const Engine::EnumName<TransitionMethod>> EnumNames(TransitionMethod);

}  // namespace Brenk
