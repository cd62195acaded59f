/*
 * Works out the version number and folder name of the global assets, and reads and checks the
 * settings fields. A custom version in the record wins; 0 there means the number is derived from
 * the application's version text, and PathInfo::without_version_folder means version 1 and no
 * folder. The overloads without an argument fetch that text from the application only when it is
 * needed.
 */
#include "framework/services/BrenkSettingsData.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "framework/services/StaticState.h"

namespace Brenk {

// Skips non-digits, so separators vanish: "1.2.3" gives 123 and "1.10" gives 110. Different texts
// can share a number, as "1.23" also gives 123.
std::uint32_t BrenkSettingsData::VersionNumber(std::string_view version) {
    std::uint64_t value = 0;
    bool any = false;
    for (char c : version) {
        if (c < '0' || c > '9') continue;
        any = true;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after each digit, so value is at most 4294967295 before the next multiplication
        // and cannot overflow 64 bits. "4294967296" ends here with 1.
        if (value > 0xFFFFFFFFull) return 1;
    }
    return any ? static_cast<std::uint32_t>(value) : 1;
}

std::uint32_t BrenkSettingsData::global_assets_version(std::string_view applicationVersion) const {
    if (custom_global_assets_version == PathInfo::without_version_folder) return 1;
    if (custom_global_assets_version == 0) return VersionNumber(applicationVersion);
    return custom_global_assets_version;
}

std::uint32_t BrenkSettingsData::global_assets_version() const {
    // A nonzero custom version never reads the text argument, so this path works without asking
    // StaticState for a World.
    if (custom_global_assets_version != 0) return global_assets_version(std::string_view{});
    return global_assets_version(StaticState::World().GetApplication().Info().version);
}

std::string BrenkSettingsData::global_assets_version_folder(std::string_view applicationVersion) const {
    // Tested here because the version function returns 1 for this value, which would become a
    // folder named "1".
    if (custom_global_assets_version == PathInfo::without_version_folder) return {};
    return std::to_string(global_assets_version(applicationVersion));
}

std::string BrenkSettingsData::global_assets_version_folder() const {
    if (custom_global_assets_version == PathInfo::without_version_folder) return {};
    return std::to_string(global_assets_version());
}

void BrenkSettingsData::Describe(Engine::FieldVisitor& v) {
    // The version is unsigned 32-bit; the file holds it as a plain number.
    double version = custom_global_assets_version;
    v.Field("android_policy_url", android_policy_url)
        .Field("ios_policy_url", ios_policy_url)
        .Field("android_terms_url", android_terms_url)
        .Field("ios_terms_url", ios_terms_url)
        .Field("click_btn_sound", click_btn_sound)
        .Field("audio_controller_debug", audio_controller_debug)
        .Field("audio_standard_lang", audio_standard_lang)
        .Field("audio_groups", audio_groups)
        .Field("scene_loader_debug", scene_loader_debug)
        .Field("transition_duration", transition_duration)
        .Field("first_scene_name", first_scene_name)
        .Field("video_player_scene_name", video_player_scene_name)
        .Field("transition_method", transition_method)
        .Field("available_languages", available_languages)
        .Field("localized_local_storage", localized_local_storage)
        .Field("locale_text_format", locale_text_format)
        .Field("localized_text_path", localized_text_path)
        .Field("asset_bundle_storage_enabled", asset_bundle_storage_enabled)
        .Field("global_bundle_storage_path", global_bundle_storage_path)
        .Field("custom_global_assets_version", version)
        .Field("asssetbundle_pathes", asssetbundle_pathes)
        .Field("experimental_logic", experimental_logic)
        .Field("portrait_orientation_only", portrait_orientation_only)
        .Field("static_awake_initialization", static_awake_initialization)
        .Field("hidden_info_code_salt", hidden_info_code_salt)
        .Field("hidden_info_code_hash", hidden_info_code_hash)
        .Field("locking_capture_aspects", locking_capture_aspects);
    // The range is tested before the cast because converting an out-of-range double to an unsigned
    // integer is undefined. NaN fails the comparisons and 7.5 fails the floor test; in both cases
    // the earlier value stays.
    if (version >= 0.0 && version <= 4294967295.0 && std::floor(version) == version) {
        custom_global_assets_version = static_cast<std::uint32_t>(version);
    } else {
        Engine::Log::Error("BrenkSettingsData: custom_global_assets_version " + std::to_string(version) +
                           " is no unsigned 32-bit number; kept " + std::to_string(custom_global_assets_version));
    }
}

}  // namespace Brenk
