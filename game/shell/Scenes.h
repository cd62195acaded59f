#pragma once
// The game's scenes as the scene loader knows them; the member name is the
// scene's name and the value of the first five their build index.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/content/FieldVisitor.h"

namespace Brenk {

enum class Scenes : std::int32_t {
    InitScene = 0,
    Consent = 1,
    main_menu = 2,
    runner = 3,
    test = 4,
    None = 10,
    MainMenu = 11,
    RateMeScene = 12,
    HomeADSBox = 14,
    NewAdsDemo = 15,
};

std::span<const Engine::EnumName<Scenes>> EnumNames(Scenes);
// The scene's name; "None" for a value that names no member.
std::string SceneName(Scenes scene);
// The member named `name`, ignoring case; None when no member matches.
Scenes SceneFromName(std::string_view name);

}  // namespace Brenk
