/*
 * Supplies the table that links TextFormat values to their names, for generic enum code such as
 * Utils::ToEnum.
 */
#include "framework/services/TextFormat.h"

namespace Brenk {

std::span<const Engine::EnumName<TextFormat>> EnumNames(TextFormat) {
    // Static, because the returned span points into it.
    static constexpr Engine::EnumName<TextFormat> names[] = {
        {"None", TextFormat::None},
        {"JsonSingleRoot", TextFormat::JsonSingleRoot},
        {"XmlSingleRoot", TextFormat::XmlSingleRoot},
        {"Obsolete", TextFormat::Obsolete},
        {"JsonSeveralRoot", TextFormat::JsonSeveralRoot},
        {"XmlSeveralRoot", TextFormat::XmlSeveralRoot},
    };
    return names;
}

}  // namespace Brenk
