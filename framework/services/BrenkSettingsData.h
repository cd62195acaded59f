#pragma once
// The framework's project-wide settings record, shipped as the built-in
// resource "ProjectSettings" (record type "BrenkSettingsData"). A field missing
// from the file keeps the default given here. Secrets never belong in it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/input/Input.h"
#include "framework/services/Language.h"
#include "framework/services/PathInfo.h"
#include "framework/services/AudioGroupSettings.h"
#include "framework/services/TextFormat.h"
#include "framework/services/TransitionMethod.h"

namespace Brenk {

struct BrenkSettingsData {
    static constexpr std::string_view kRecordType = "BrenkSettingsData";

    std::string android_policy_url = "https://molari.example/privacy-policy/android";
    std::string ios_policy_url = "https://molari.example/privacy-policy/ios";
    std::string android_terms_url = "https://molari.example/terms-of-use/android";
    std::string ios_terms_url = "https://molari.example/terms-of-use/ios";
    std::string click_btn_sound = "Button - Click";
    bool audio_controller_debug = false;
    Language audio_standard_lang = Language::Russian;
    std::vector<AudioGroupSettings> audio_groups = {
        {false, false, 0.8f},  // FX
        {false, false, 1.0f},  // VOICE
        {true, true, 0.3f},    // MUSIC
    };
    bool scene_loader_debug = false;
    float transition_duration = 0.5f;  // seconds
    std::string first_scene_name = "MainMenu";
    std::string video_player_scene_name = "VideoPlayer";
    TransitionMethod transition_method = TransitionMethod::Tween;
    std::vector<Language> available_languages = {Language::English, Language::Russian};
    std::vector<Language> localized_local_storage;
    TextFormat locale_text_format = TextFormat::None;
    PathInfo localized_text_path{"LanguageText/Text", ""};
    bool asset_bundle_storage_enabled = false;
    std::string global_bundle_storage_path;
    std::uint32_t custom_global_assets_version = PathInfo::without_version_folder;
    std::vector<PathInfo> asssetbundle_pathes;
    bool experimental_logic = false;
    bool portrait_orientation_only = false;
    bool static_awake_initialization = true;
    // The hidden developer window's access code: a salt and the SHA-256 of salt + code (hex).
    // Empty hash: no code opens the window.
    std::string hidden_info_code_salt;
    std::string hidden_info_code_hash;
    // Editor data without a reader; not part of the file.
    Engine::Key resized_capture_hotkey = Engine::Key::F12;
    bool locking_capture_aspects = false;

    // ---- The global assets version
    // custom unless it is all-bits (1) or 0 (the application's version number).
    std::uint32_t global_assets_version() const;
    std::uint32_t global_assets_version(std::string_view applicationVersion) const;
    // Empty without a version folder (all-bits), else the decimal version.
    std::string global_assets_version_folder() const;
    std::string global_assets_version_folder(std::string_view applicationVersion) const;
    // The decimal digits of a version string read as one number; 1 when none or too many.
    static std::uint32_t VersionNumber(std::string_view version);

    void Describe(Engine::FieldVisitor& v);
};

}  // namespace Brenk
