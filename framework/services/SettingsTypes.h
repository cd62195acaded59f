#pragma once
// Value types the project settings record holds for other modules: the text
// file format, the transition method and one audio group's settings.

#include <cstdint>
#include <span>
#include <string>

#include "engine/content/FieldVisitor.h"

namespace Brenk {

// Format of the language text files; None switches the text table off. Obsolete is CSV.
enum class TextFormat : std::uint8_t {
    None = 0, JsonSingleRoot = 1, XmlSingleRoot = 2, Obsolete = 3, JsonSeveralRoot = 4, XmlSeveralRoot = 5,
};
std::span<const Engine::EnumName<TextFormat>> EnumNames(TextFormat);

// How a scene switch fades: Default takes the settings' method; None has no fade.
enum class TransitionMethod : std::int32_t { Default = 0, Tween = 1, None = 2 };
std::span<const Engine::EnumName<TransitionMethod>> EnumNames(TransitionMethod);

// One audio group, in the order of the settings' list.
struct AudioGroupSettings {
    static constexpr int FX = 0;
    static constexpr int VOICE = 1;
    static constexpr int MUSIC = 2;

    bool isMusicLike = false;
    bool isSoloGroup = false;
    float volume_multiplier = 1.0f;

    // 0 "FX", 1 "VOICE", 2 "MUSIC", else "Id <index>".
    static std::string GetDefaultNameGroup(int index);
    void Describe(Engine::FieldVisitor& v) {
        v.Field("isMusicLike", isMusicLike).Field("isSoloGroup", isSoloGroup).Field("volume_multiplier", volume_multiplier);
    }
};

}  // namespace Brenk
