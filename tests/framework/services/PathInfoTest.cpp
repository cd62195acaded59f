/*
 * Checks how a prefix and a postfix become the address of a bundle or a text resource. Path joins
 * a root, a platform folder, a lower-case language name and the postfix; the root is the server,
 * or the streaming folder when the language is stored locally or no server is set. PathResource
 * makes a similar choice from the storage path, with flags that allow or force the local form. The
 * settings are read at each call, so the tests change them between calls on one PathInfo.
 */
#include "framework/services/PathInfo.h"

#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "framework/services/BrenkSettings.h"

namespace {

using Brenk::BrenkSettings;
using Brenk::Language;
using Brenk::PathInfo;
using FrameworkTest::FrameworkHarness;

Engine::Testing::HarnessOptions Android() { return Engine::Testing::HarnessOptions::On(Engine::RuntimePlatform::Android); }

TEST(PathInfoTest, RemoteAndLocalPathsOfTheBundleServer) {
    FrameworkHarness h(Android());
    auto& s = BrenkSettings::settings();
    s.global_bundle_storage_path = "https://cdn.example/molari/";
    s.custom_global_assets_version = 7;
    const std::string streaming = h.GetWorld().GetPaths().streamingAssets.string();
    const PathInfo voice("main", "_voice");

    EXPECT_EQ(voice.Path(Language::English), "https://cdn.example/molari/AndroidBundles/7/english_voice");
    // Only the listed language moves to the streaming folder; Russian still comes from the server.
    // The local path has no version folder.
    s.localized_local_storage = {Language::English};
    EXPECT_EQ(voice.Path(Language::English), streaming + "/AndroidBundles/english_voice");
    EXPECT_EQ(voice.Path(Language::Russian), "https://cdn.example/molari/AndroidBundles/7/russian_voice");
    EXPECT_TRUE(voice.IsHttps(Language::Russian, true));
    EXPECT_TRUE(voice.IsLocal(Language::English, true));
    // Passing false rules out local storage, even for a language that is in the list.
    EXPECT_FALSE(voice.IsLocal(Language::English, false));
    // Language::None adds no name, so the postfix follows the version folder directly.
    EXPECT_EQ(voice.Path(Language::None), "https://cdn.example/molari/AndroidBundles/7/_voice");
}

TEST(PathInfoTest, EmptyServerRootGivesALocalPathWithoutVersionFolder) {
    FrameworkHarness h(Android());
    // Set on purpose although no server root is: the 7 must not show up in the local path.
    BrenkSettings::settings().custom_global_assets_version = 7;
    const std::string streaming = h.GetWorld().GetPaths().streamingAssets.string();
    const PathInfo info("main", "_voice");
    EXPECT_EQ(info.Path(Language::English), streaming + "/AndroidBundles/english_voice");
    EXPECT_EQ(info.ToString(), "_voice");
    EXPECT_TRUE(info.IsLocal(Language::English, true));
}

TEST(PathInfoTest, ResourceRootTable) {
    FrameworkHarness h;
    auto& s = BrenkSettings::settings();
    s.global_bundle_storage_path = "https://cdn.example/files/LanguageText/Text";
    s.localized_local_storage = {Language::English};
    struct Case {
        std::string prefix;
        std::string postfix;
        Language lang;
        bool allowLocal;
        bool forceLocal;
        std::string expected;
    };
    // The prefix "main" stands for the configured storage path, so Russian with ".json" gives that
    // path, then "russian", then ".json". Another prefix is kept as written. Forcing local wins
    // even when local is not allowed and the language is not in the list, as the row with false
    // and true shows.
    const Case cases[] = {
        {"LanguageText/Text", "", Language::None, true, false, "LanguageText/Text"},
        {"LanguageText/Text", "", Language::Russian, true, false, "LanguageText/Textrussian"},
        {"main", ".json", Language::Russian, true, false, "https://cdn.example/files/LanguageText/Textrussian.json"},
        {"main", ".json", Language::English, true, false, "LanguageText/Textenglish.json"},  // locally stored
        {"main", ".json", Language::English, false, false, "https://cdn.example/files/LanguageText/Textenglish.json"},
        {"main", "", Language::Russian, false, true, "LanguageText/Textrussian"},
        {"", "x", Language::None, true, true, "x"},
        {"/only", "", Language::None, false, true, "/only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix + " | " + c.postfix + " | " + c.expected);
        EXPECT_EQ(PathInfo(c.prefix, c.postfix).PathResource(c.lang, c.allowLocal, c.forceLocal), c.expected);
    }
}

TEST(PathInfoTest, EqualityUniquenessAndPlatformFolders) {
    FrameworkHarness h;
    EXPECT_EQ(PathInfo("main", "a"), PathInfo("main", "a"));
    // Equal values must hash alike, or a hashed container would fail to find an equal key.
    EXPECT_EQ(PathInfo("main", "a").Hash(), PathInfo("main", "a").Hash());
    EXPECT_FALSE(PathInfo("main", "a") == PathInfo("main", "b"));
    // A PathInfo counts as unique when its prefix is not "main"; an empty prefix is enough, which
    // is why SetUnique(true) below clears it.
    EXPECT_FALSE(PathInfo("main", "a").IsUnique());
    EXPECT_TRUE(PathInfo("", "a").IsUnique());
    EXPECT_TRUE(PathInfo("https://x/", "a").IsUnique());
    PathInfo p = PathInfo::FromPostfix("a", false);
    EXPECT_EQ(p.prefix, "main");
    p.SetUnique(true);
    EXPECT_EQ(p.prefix, "");
    EXPECT_EQ(PathInfo::GetPlatformFolderName(Engine::RuntimePlatform::Android), "AndroidBundles");
    EXPECT_EQ(PathInfo::GetPlatformFolderName(Engine::RuntimePlatform::IPhone), "iOSBundles");
    // Without an argument, the default harness gives the Linux desktop folder.
    EXPECT_EQ(PathInfo::GetPlatformFolderName(), "LinuxDesktopBundles");
}

}  // namespace
