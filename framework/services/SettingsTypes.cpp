/*
 * Holds the name tables that generic enum code such as Utils::ToEnum and Utils::Add searches, and
 * the default names of audio groups.
 */
#include "framework/services/SettingsTypes.h"

namespace Brenk {

std::span<const Engine::EnumName<TextFormat>> EnumNames(TextFormat) {
    // Static storage keeps the returned span valid after the call; the unnamed parameter only
    // selects the overload.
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

std::span<const Engine::EnumName<TransitionMethod>> EnumNames(TransitionMethod) {
    static constexpr Engine::EnumName<TransitionMethod> names[] = {
        {"Default", TransitionMethod::Default},
        {"Tween", TransitionMethod::Tween},
        {"None", TransitionMethod::None},
    };
    return names;
}

std::string AudioGroupSettings::GetDefaultNameGroup(int index) {
    switch (index) {
        case FX: return "FX";
        case VOICE: return "VOICE";
        case MUSIC: return "MUSIC";
        // Indices past the three fixed groups still get distinct names, such as "Id 5" for 5.
        default: return "Id " + std::to_string(index);
    }
}

}  // namespace Brenk
