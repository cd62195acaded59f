/*
 * One table serves both directions between scene values and names. Both lookups scan it in order
 * and fall back to None.
 */
#include "game/shell/Scenes.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Brenk {
namespace {

// "main_menu" and "MainMenu" are separate scenes: ignoring case does not remove the underscore, so
// they never match each other.
constexpr std::array<Engine::EnumName<Scenes>, 10> kNames{{
    {"InitScene", Scenes::InitScene},
    {"Consent", Scenes::Consent},
    {"main_menu", Scenes::main_menu},
    {"runner", Scenes::runner},
    {"test", Scenes::test},
    {"None", Scenes::None},
    {"MainMenu", Scenes::MainMenu},
    {"RateMeScene", Scenes::RateMeScene},
    {"HomeADSBox", Scenes::HomeADSBox},
    {"NewAdsDemo", Scenes::NewAdsDemo},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test must come first, as std::equal would read past a shorter b. The unsigned char
    // parameters keep negative values out of tolower.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

std::span<const Engine::EnumName<Scenes>> EnumNames(Scenes) { return kNames; }

std::string SceneName(Scenes scene) {
    for (const auto& n : kNames)
        if (n.value == scene) return std::string(n.name);
    return "None";
}

Scenes SceneFromName(std::string_view name) {
    for (const auto& n : kNames)
        if (EqualsIgnoreCase(n.name, name)) return n.value;
    return Scenes::None;
}

}  // namespace Brenk
