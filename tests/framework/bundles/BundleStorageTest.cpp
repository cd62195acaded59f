/*
 * Checks how bundles are looked up, how their addresses are built, and how the manifest bundle is
 * versioned and handed out. Lookups and addresses go through BundlesManager, where a change to the
 * shared settings shows in the next call. MainManifest answers through a handler; the loader it
 * returns is null when the answer is already there. The refresh table drives it through
 * preferences, settings and network state, while the test of running loads packs a real manifest
 * and steps frames until it is in.
 */
#include "BundlesFixture.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "framework/bundles/LoadManifestBundle.h"
#include "framework/bundles/MainManifest.h"
#include "framework/services/Utils.h"

namespace {

using Brenk::AssetBundles::BundlesManager;
using Brenk::AssetBundles::MainManifest;
using Brenk::AssetBundles::ManifestLogic;
using L = Brenk::Language;

class BundleStorageTest : public BundlesFixture {};

TEST_F(BundleStorageTest, TheDefaultsListTheTwoVoiceBundlesAndSwitchTheManifestOff) {
    auto& settings = BundlesManager::settings();
    EXPECT_EQ(settings.manifest_state, ManifestLogic::Disabled);
    ASSERT_EQ(BundlesManager::CountBundles(), 2);
    EXPECT_TRUE(BundlesManager::GetBundle(0)->localized);
    // Lookup by name and lookup by index hand back the same object, and an unknown name gives
    // null.
    EXPECT_EQ(BundlesManager::GetBundle("nonlanguage.locale"), BundlesManager::GetBundle(1));
    EXPECT_EQ(BundlesManager::GetBundle("missing"), nullptr);

    bool answered = false;
    // With the manifest disabled there is nothing to wait for: the handler gets null before
    // GetManifest returns, and no loader comes back. No frame is stepped here, so a handler put
    // off to a later frame would fail the test.
    EXPECT_EQ(MainManifest::GetManifest([&](const MainManifest::Manifest& m) { answered = m == nullptr; }), nullptr);
    EXPECT_TRUE(answered);
    EXPECT_EQ(MainManifest::GetState(), MainManifest::State::NotFound);
}

TEST_F(BundleStorageTest, WithBundleStorageOffNoBundleIsAnswered) {
    Brenk::BrenkSettings::settings().asset_bundle_storage_enabled = false;
    // Index 0 exists in the defaults, so this null comes from the switch and not from a missing
    // entry.
    EXPECT_EQ(BundlesManager::GetBundle(0), nullptr);
    EXPECT_EQ(BundlesManager::GetBundle("config"), nullptr);
    EXPECT_TRUE(harness.Logs().Contains("AssetBundle Storage ► Asset bundle storage is switched off", Engine::LogLevel::Error));
}

TEST_F(BundleStorageTest, AddressesAreLocalWithTheEmptyServerRootAndVersionedOnAServer) {
    auto& project = Brenk::BrenkSettings::settings();
    // The version is set from the start, yet the first two addresses below carry none: it becomes
    // a folder only once a server root is set.
    project.custom_global_assets_version = 7;
    auto& voice = *BundlesManager::GetBundle(0);
    const std::string local = LocalFolder().string();
    EXPECT_EQ(voice.GetURL(L::Russian), local + "/russian.locale");
    EXPECT_EQ(BundlesManager::GetBundle(1)->GetURL(L::None), local + "/nonlanguage.locale");
    // The bundle object fetched earlier is asked again after the root changes, so the address has
    // to be built at the call and not when the bundle is looked up.
    project.global_bundle_storage_path = kServer;
    EXPECT_EQ(voice.GetURL(L::Russian), std::string(kServer) + "LinuxDesktopBundles/7/russian.locale");
    // A language kept in the local folders stays local, without a version folder.
    project.localized_local_storage = {L::Russian};
    EXPECT_EQ(voice.GetURL(L::Russian), local + "/russian.locale");
}

struct RefreshCase {
    const char* name;
    int delay;
    int stored;          // 0: never stored
    int refreshedDaysAgo;  // -1: never
    bool online;
    bool forced;
    int wantStored;
    std::uint32_t wantMultiplier;
};

// The manifest bundle's hash is the global version times (cache version + 1); a refresh
// raises the stored version, 15 wrapping to 1; the stored value reads back as it is.
TEST_F(BundleStorageTest, ManifestRefreshTable) {
    // The offline row is due by time, but without a network the stored version and so the hash
    // stay as they were. In the damaged row the stored 31 is left alone, while the hash is built
    // as if the version were 1.
    const std::vector<RefreshCase> cases = {
        {"not due", 7, 4, 2, true, false, 4, 5},
        {"due", 7, 4, 8, true, false, 5, 6},
        {"never refreshed", 7, 0, -1, true, false, 1, 2},
        {"offline", 7, 4, 8, false, false, 4, 5},
        {"15 wraps to 1", 7, 15, 8, true, false, 1, 2},
        {"15 read back as 15", 7, 15, 2, true, false, 15, 16},
        {"every start", 0, 3, 1, true, false, 4, 5},
        {"forced", 7, 3, 1, true, true, 4, 5},
        {"damaged value wraps", 7, 31, 2, true, false, 31, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restart drops the statics left by the case before but not the preferences, which are
        // cleared separately. The settings are then filled in again for each case.
        Restart();
        auto& prefs = world().Prefs();
        prefs.DeleteAll();
        // A 0 leaves the key out, as on a first start. The refresh then stores 1 and the hash
        // becomes 3 * 2 = 6.
        if (c.stored) prefs.SetInt(MainManifest::lastManifestCachePref, c.stored);
        // The time is stored as text holding a binary stamp. With a delay of 7 days a stamp 2 days
        // old is kept and one 8 days old is due.
        if (c.refreshedDaysAgo >= 0)
            prefs.SetString(MainManifest::timeCheckManifestPref,
                            std::to_string(Brenk::Utils::ToBinaryStamp(std::chrono::system_clock::now() -
                                                                       std::chrono::hours(24 * c.refreshedDaysAgo))));
        network.Set(c.online ? Engine::NetworkState::LocalAreaNetwork : Engine::NetworkState::NotReachable);
        auto& settings = BundlesManager::settings();
        settings.manifest_state = ManifestLogic::CheckAll;
        settings.update_manifest_delay = c.delay;
        // With version 3 the row that is not due expects 3 * 5 = 15 and the due one, raised from 4
        // to 5, expects 3 * 6 = 18.
        Brenk::BrenkSettings::settings().custom_global_assets_version = 3;
        auto* loader = MainManifest::GetManifest([](const MainManifest::Manifest&) {}, c.forced);
        ASSERT_NE(loader, nullptr);
        // No frame has run yet, so the raised version is stored by the call itself and does not
        // wait for the download to succeed.
        EXPECT_EQ(prefs.GetInt(MainManifest::lastManifestCachePref, 0), c.wantStored);
        EXPECT_EQ(loader->bundle_hash(), Engine::Hash128::FromVersion(3 * c.wantMultiplier));
    }
}

TEST_F(BundleStorageTest, HandlersOfARunningLoadGetTheSameManifestAfterTheBuffer) {
    std::filesystem::create_directories(LocalFolder());
    Engine::BundleManifest listed;
    listed.Add({"english.locale", Engine::Hash128::FromVersion(2), {}});
    std::string error;
    const auto packRoot = harness.GetPaths().temporaryCache / "packall";
    std::filesystem::create_directories(packRoot / "english.locale");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // packer reads it.
    std::ofstream(packRoot / "english.locale" / "a.txt") << "a";
    // The folder english.locale becomes a bundle of that name, and the manifest that lists it is
    // what the load below reads.
    ASSERT_TRUE(Engine::BundlePacker::PackAll(packRoot, LocalFolder(), "LinuxDesktopBundles", error)) << error;
    BundlesManager::settings().manifest_state = ManifestLogic::CheckHashVersion;
    std::vector<std::string> order;
    MainManifest::Manifest first, second;
    MainManifest::GetManifest([&](const MainManifest::Manifest& m) {
        // The state is read inside the handler: Loaded means the manifest was already kept when
        // the first handler ran.
        order.push_back(MainManifest::GetState() == MainManifest::State::Loaded ? "first after buffer" : "first early");
        first = m;
    });
    // This call arrives while the load is running, so it joins it: the loader returned is not null
    // and the handler waits behind the first one.
    auto* running = MainManifest::GetManifest([&](const MainManifest::Manifest& m) {
        order.push_back("second");
        second = m;
    });
    EXPECT_NE(running, nullptr);
    // The frame limit makes a load that never answers fail at the next check instead of hanging.
    for (int i = 0; i < 30 && !second; ++i) harness.Step();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(order, (std::vector<std::string>{"first after buffer", "second"}));
    EXPECT_FALSE(first->HashOf("english.locale").IsZero());
    bool again = false;
    // Once the manifest is loaded, the handler is answered during the call and no loader is
    // returned.
    EXPECT_EQ(MainManifest::GetManifest([&](const MainManifest::Manifest& m) { again = m == first; }), nullptr);
    EXPECT_TRUE(again);
}

TEST_F(BundleStorageTest, LanguagesInTheManifest) {
    Engine::BundleManifest manifest;
    for (const char* name : {"english.locale", "russian.locale", "nonlanguage.locale", "config", "german.locale"})
        manifest.Add({name, {}, {}});
    // German is last in the manifest but comes out first, and only once: languages kept in the
    // local folders go ahead of the others, which keep the manifest's order.
    Brenk::BrenkSettings::settings().localized_local_storage = {L::German};
    std::vector<std::string> others;
    auto languages = MainManifest::GetAvailableInManifes(&manifest, &others);
    ASSERT_TRUE(languages.has_value());
    EXPECT_EQ(*languages, (std::vector<L>{L::German, L::English, L::Russian}));
    EXPECT_EQ(others, (std::vector<std::string>{"nonlanguage.locale", "config"}));
    // Without a manifest there is no value at all, which a caller can tell apart from an empty
    // list.
    EXPECT_FALSE(MainManifest::GetAvailableInManifes(nullptr, nullptr).has_value());
}

}  // namespace
