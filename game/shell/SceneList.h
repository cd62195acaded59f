/*
 * Compile-time scene names as views of string literals, with one check that picks out the scenes
 * meant to survive a switch. The check compares text exactly, so case counts: "loading" passes and
 * "Loading" does not.
 */
#pragma once
// Names of the scenes and scene parts the game's screens refer to.

#include <string_view>

namespace Brenk {

class SceneList {
public:
    static constexpr std::string_view ROOT = "_Root";
    static constexpr std::string_view MAIN_MENU = "MainMenu";
    static constexpr std::string_view SELECT_MODE = "SelectModeNew";
    static constexpr std::string_view SETTINGS = "Settings";
    static constexpr std::string_view WHEEL = "Wheel";
    static constexpr std::string_view GAMEPLAY_COMMON = "GameplayCommon";
    static constexpr std::string_view LEVEL_BOUNCE = "Level_Bounce";
    static constexpr std::string_view LEVEL_KICK = "Level_Kick";
    static constexpr std::string_view LEVEL_TIME = "Level_Time";
    static constexpr std::string_view LEVEL_PRACTICE = "Level_Practice";
    // The text differs from the constant's name here: code that spells out "Customize" would not
    // match.
    static constexpr std::string_view CUSTOMIZE = "Custom";
    static constexpr std::string_view LOADING = "loading";
    static constexpr std::string_view POPUPS = "Popups";
    // Not to be confused with INTRO_BACKGROUND: this one is "GradientBackground", the intro's is
    // plain "Background".
    static constexpr std::string_view BACKGROUND = "GradientBackground";
    static constexpr std::string_view INTRO_BACKGROUND = "Background";
    static constexpr std::string_view COMMON = "Common";
    static constexpr std::string_view CONSENT = "Consent";

    // "loading", "Popups" and "_Root" stay loaded across switches.
    static bool IsScenePermanent(std::string_view name) { return name == LOADING || name == POPUPS || name == ROOT; }
};

}  // namespace Brenk
