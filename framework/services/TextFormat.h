#pragma once
// Format of the language text files; None switches the text table off. Obsolete is CSV.

#include <cstdint>
#include <span>

#include "engine/content/FieldVisitor.h"

namespace Brenk {

enum class TextFormat : std::uint8_t {
    None = 0, JsonSingleRoot = 1, XmlSingleRoot = 2, Obsolete = 3, JsonSeveralRoot = 4, XmlSeveralRoot = 5,
};
std::span<const Engine::EnumName<TextFormat>> EnumNames(TextFormat);

}  // namespace Brenk
