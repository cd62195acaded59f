#pragma once
// One audio group's settings, in the order of the project settings' list.

#include <string>

#include "engine/content/FieldVisitor.h"

namespace Brenk {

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
