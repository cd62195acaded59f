/*
 * Checks how project settings are read from a record in the resources folder, and how an assets
 * version is worked out from them. The record is loaded on the first call to settings() or by
 * Init(), so a test must write its file before either. Fields that are absent or cannot be read
 * fall back to the built-in defaults, and only the unreadable ones log errors. The version tests
 * fill the settings data directly and need no record.
 */
#include "framework/services/BrenkSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FrameworkTestSupport.h"
#include "engine/content/Content.h"
#include "engine/storage/Paths.h"
#include "framework/services/AwakeStatic.h"
#include "framework/services/FrameworkRecords.h"

namespace {

using Brenk::BrenkSettings;
using Brenk::BrenkSettingsData;
using Brenk::Language;
using FrameworkTest::FrameworkHarness;

// A harness with the framework's records and a content reading its resources folder.
struct SettingsWorld {
    // Members are destroyed in reverse order, so the content goes first, then the registries and
    // last the world it was built on. Keep this order.
    FrameworkHarness h;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;

    SettingsWorld() {
        // An output file stream does not create folders, so without this Write would produce no
        // file.
        std::filesystem::create_directories(h.GetPaths().resources);
        Brenk::RegisterFrameworkRecords(records);
        content = std::make_unique<Engine::Content>(h.GetWorld(), components, records);
        // Hands over a plain pointer; the content stays owned by this struct.
        Brenk::StaticState::SetContent(content.get());
    }
    // Call it before the settings are first read. The temporary stream closes at the end of the
    // statement, so the file is complete when this returns.
    void Write(const std::string& text) {
        std::ofstream(h.GetPaths().resources / "ProjectSettings.record.json") << text;
    }
};

TEST(BrenkSettingsTest, MissingRecordGivesEveryDefault) {
    SettingsWorld w;
    const BrenkSettingsData& s = BrenkSettings::settings();
    EXPECT_EQ(s.click_btn_sound, "Button - Click");
    EXPECT_FALSE(s.audio_controller_debug);
    EXPECT_EQ(s.audio_standard_lang, Language::Russian);
    // Stops the test here on a wrong size, because the lines below index groups 0 to 2.
    ASSERT_EQ(s.audio_groups.size(), 3u);
    EXPECT_FLOAT_EQ(s.audio_groups[0].volume_multiplier, 0.8f);
    EXPECT_FALSE(s.audio_groups[1].isMusicLike);
    EXPECT_FLOAT_EQ(s.audio_groups[1].volume_multiplier, 1.0f);
    EXPECT_TRUE(s.audio_groups[2].isMusicLike);
    EXPECT_TRUE(s.audio_groups[2].isSoloGroup);
    EXPECT_FLOAT_EQ(s.audio_groups[2].volume_multiplier, 0.3f);
    EXPECT_FALSE(s.scene_loader_debug);
    EXPECT_FLOAT_EQ(s.transition_duration, 0.5f);
    EXPECT_EQ(s.first_scene_name, "MainMenu");
    EXPECT_EQ(s.video_player_scene_name, "VideoPlayer");
    EXPECT_EQ(s.transition_method, Brenk::TransitionMethod::Tween);
    EXPECT_EQ(s.available_languages, (std::vector<Language>{Language::English, Language::Russian}));
    EXPECT_TRUE(s.localized_local_storage.empty());
    EXPECT_EQ(s.locale_text_format, Brenk::TextFormat::None);
    EXPECT_EQ(s.localized_text_path, Brenk::PathInfo("LanguageText/Text", ""));
    EXPECT_FALSE(s.asset_bundle_storage_enabled);
    EXPECT_EQ(s.global_bundle_storage_path, "");
    // The largest 32-bit value is the default, and with it the version is 1 and the folder is
    // empty, whatever the application version.
    EXPECT_EQ(s.custom_global_assets_version, 4294967295u);
    EXPECT_TRUE(s.asssetbundle_pathes.empty());
    EXPECT_FALSE(s.experimental_logic);
    EXPECT_FALSE(s.portrait_orientation_only);
    EXPECT_TRUE(s.static_awake_initialization);
    EXPECT_EQ(s.resized_capture_hotkey, Engine::Key::F12);
    EXPECT_FALSE(s.locking_capture_aspects);
    EXPECT_FALSE(BrenkSettings::isUnlockedProgress);
    // A record that does not exist is a normal case and logs no error, unlike one that exists but
    // cannot be read.
    EXPECT_EQ(w.h.Logs().Count(Engine::LogLevel::Error), 0u);
}

TEST(BrenkSettingsTest, PartialRecordKeepsDefaultsOfMissingFields) {
    SettingsWorld w;
    w.Write(R"({"record": "BrenkSettingsData", "fields": {
        "first_scene_name": "main_menu", "asset_bundle_storage_enabled": true,
        "available_languages": ["Russian", "German"], "custom_global_assets_version": 7}})");
    const BrenkSettingsData& s = BrenkSettings::settings();
    EXPECT_EQ(s.first_scene_name, "main_menu");
    EXPECT_TRUE(s.asset_bundle_storage_enabled);
    EXPECT_TRUE(BrenkSettings::AllowedAssetBundles());
    // A list in the record replaces the default list instead of adding to it: English is a default
    // and is no longer there.
    EXPECT_EQ(s.available_languages, (std::vector<Language>{Language::Russian, Language::German}));
    EXPECT_EQ(s.custom_global_assets_version, 7u);
    EXPECT_FLOAT_EQ(s.transition_duration, 0.5f);
    EXPECT_EQ(s.audio_groups.size(), 3u);
    EXPECT_EQ(s.localized_text_path.prefix, "LanguageText/Text");
}

TEST(BrenkSettingsTest, UnreadableRecordIsLoggedAndGivesDefaults) {
    SettingsWorld w;
    // The field holds text where a number is needed.
    w.Write(R"({"record": "BrenkSettingsData", "fields": {"transition_duration": "slow"}})");
    EXPECT_FLOAT_EQ(BrenkSettings::settings().transition_duration, 0.5f);
    EXPECT_GT(w.h.Logs().Count(Engine::LogLevel::Error), 0u);
}

TEST(BrenkSettingsTest, AssetsVersionOutOfRangeIsRefused) {
    SettingsWorld w;
    w.Write(R"({"record": "BrenkSettingsData", "fields": {"custom_global_assets_version": -3}})");
    // Wrapping -3 into 32 bits would give 4294967293. The value is refused instead, the default
    // stays, and the error names the field.
    EXPECT_EQ(BrenkSettings::settings().custom_global_assets_version, 4294967295u);
    EXPECT_TRUE(w.h.Logs().Contains("custom_global_assets_version", Engine::LogLevel::Error));
}

TEST(BrenkSettingsTest, LoadingTheRecordSetsTheStaticStartUpSwitch) {
    SettingsWorld w;
    w.Write(R"({"record": "BrenkSettingsData", "fields": {"static_awake_initialization": false}})");
    // Before the record is loaded the guard passes whatever the record says.
    EXPECT_TRUE(Brenk::AwakeStatic::Enabled());
    EXPECT_FALSE(BrenkSettings::IsLoaded());
    // Loads the record without reading any setting, which is the moment when the switch in the
    // record takes effect.
    BrenkSettings::Init();
    EXPECT_FALSE(Brenk::AwakeStatic::Enabled());
    EXPECT_THROW(Brenk::AwakeStatic::Done<SettingsWorld>(), Brenk::AwakeStatic::SkipAwakeStatic);
}

TEST(BrenkSettingsTest, ShippedRecordReadsCleanly) {
    SettingsWorld w;
    std::filesystem::copy_file(std::filesystem::path(ENGINE_DEFAULT_RESOURCES_DIR) / "ProjectSettings.record.json",
                               w.h.GetPaths().resources / "ProjectSettings.record.json");
    const BrenkSettingsData& s = BrenkSettings::settings();
    EXPECT_EQ(w.h.Logs().Count(Engine::LogLevel::Error), 0u);
    // The built-in default is "MainMenu", so this value proves that the copied record was read and
    // did not silently fall back.
    EXPECT_EQ(s.first_scene_name, "main_menu");
    EXPECT_TRUE(s.asset_bundle_storage_enabled);
    EXPECT_NE(std::find(s.available_languages.begin(), s.available_languages.end(), Language::English),
              s.available_languages.end());
    EXPECT_NE(std::find(s.available_languages.begin(), s.available_languages.end(), Language::Russian),
              s.available_languages.end());
}

TEST(AssetsVersionTest, CustomVersionTable) {
    struct Case {
        std::uint32_t custom;
        const char* appVersion;
        std::uint32_t version;
        const char* folder;
    };
    // The digits of the application version are joined: "2.10.4" gives 2104. Text that yields no
    // number gives 1, and so does 9999999999, which exceeds 4294967295, while exactly 4294967295
    // still fits. A custom value such as 5 wins over the application version. The custom value
    // 4294967295 gives an empty folder, although the same number derived from the application
    // version gives a named one.
    const Case cases[] = {
        {4294967295u, "2.10.4", 1, ""},
        {0, "2.10.4", 2104, "2104"},
        {0, "1.2.3", 123, "123"},
        {0, "", 1, "1"},
        {0, "beta", 1, "1"},
        {0, "99999.99999", 1, "1"},  // more than 32 bits of digits
        {0, "4.29.4967295", 4294967295u, "4294967295"},
        {5, "2.10.4", 5, "5"},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows share the same two checks.
        SCOPED_TRACE(std::to_string(c.custom) + " / " + c.appVersion);
        BrenkSettingsData s;
        s.custom_global_assets_version = c.custom;
        EXPECT_EQ(s.global_assets_version(c.appVersion), c.version);
        EXPECT_EQ(s.global_assets_version_folder(c.appVersion), c.folder);
    }
}

TEST(AssetsVersionTest, ZeroReadsTheApplicationVersion) {
    Engine::Testing::HarnessOptions options;
    // Has to be set before the harness is built, because the overloads without an argument read
    // the version from the running application.
    options.platform.version = "2.10.4";
    FrameworkHarness h(options);
    BrenkSettingsData s;
    // Zero is what selects the application version; with the default left in place the result
    // would be 1.
    s.custom_global_assets_version = 0;
    EXPECT_EQ(s.global_assets_version(), 2104u);
    EXPECT_EQ(s.global_assets_version_folder(), "2104");
}

}  // namespace
