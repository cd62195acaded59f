/*
 * Connects the framework to a world the test steps by hand, so that bundles can be packed,
 * requested and loaded without a real server. The constructor registers the types, builds the
 * content over them and ends in Restart, which points the framework's statics at this fixture. A
 * test then steps the harness and answers the requests held in the web client with Ok or Code. The
 * destructor cuts the statics loose before the members go.
 */
#pragma once
// A headless World with bundle storage on: the framework's and the storage's
// records, the UI types the service dialog needs, bundles packed by the test into
// the streaming-assets folder, and a scripted web client for server addresses
// (never an outside address).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/animation/AnimationComponents.h"
#include "engine/content/BundlePacker.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/ui/UiComponents.h"
#include "engine/web/FakeWebClient.h"
#include "engine/web/NetworkReachability.h"
#include "framework/bundles/BundleRecords.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/services/FrameworkRecords.h"
#include "framework/services/StaticState.h"
#include "framework/views/FrameworkViewComponents.h"
#include "tests/framework/services/FrameworkTestSupport.h"

class BundlesFixture : public ::testing::Test {
protected:
    using Files = std::map<std::string, std::string>;
    // The trailing slash belongs to the root, because the platform folder is appended to it
    // directly.
    static constexpr const char* kServer = "https://bundles.test/";

    // The flag is for tests that need the game's own settings, texts or dialog templates. The copy
    // runs first, so the files are in place before the content is built and the settings are used.
    explicit BundlesFixture(bool shippedResources = false) : web(&harness.GetWorld()) {
        if (shippedResources)
            std::filesystem::copy(GAME_RESOURCES, harness.GetPaths().resources, std::filesystem::copy_options::recursive);
        Engine::RegisterUiComponents(components);
        Engine::RegisterAnimationComponents(components);
        Engine::RegisterAnimationRecords(records);
        Brenk::RegisterFrameworkViewComponents(components);
        Brenk::RegisterFrameworkRecords(records);
        Brenk::AssetBundles::RegisterBundleRecords(records);
        content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
        Restart();
    }
    ~BundlesFixture() override {
        // This body runs before the members are destroyed, so the statics let go of the content
        // while it still exists.
        Brenk::StaticState::ResetAll();
        Brenk::StaticState::SetContent(nullptr);
    }
    // Fresh framework statics (a table of cases), content and platform kept.
    void Restart() {
        // The reset comes first, then the content, platform and storage switch are given back.
        // Other settings a test relies on have to be set after this call.
        Brenk::StaticState::ResetAll();
        Brenk::StaticState::SetContent(content.get());
        Brenk::FrameworkPlatform::Set(&web, &network);
        Brenk::BrenkSettings::settings().asset_bundle_storage_enabled = true;
    }
    Engine::World& world() { return harness.GetWorld(); }
    std::filesystem::path LocalFolder() const { return harness.GetPaths().streamingAssets / "LinuxDesktopBundles"; }

    // The bytes of a bundle made of `files` (asset path -> content).
    std::string Pack(const std::string& name, const Files& files) {
        const auto folder = harness.GetPaths().temporaryCache / "pack" / name;
        // Files left by an earlier pack of the same name would otherwise end up in the new bundle.
        std::filesystem::remove_all(folder);
        for (const auto& [file, text] : files) {
            std::filesystem::create_directories((folder / file).parent_path());
            std::ofstream(folder / file, std::ios::binary) << text;
        }
        std::string error;
        auto bytes = Engine::BundlePacker::PackFolder(folder, name, error);
        // A failed packing marks the test as failed and returns an empty string; an ASSERT cannot
        // be used in a function that returns a value.
        EXPECT_TRUE(bytes.has_value()) << error;
        return bytes.value_or("");
    }
    void PackLocal(const std::string& name, const Files& files) {
        std::filesystem::create_directories(LocalFolder());
        std::ofstream(LocalFolder() / name, std::ios::binary) << Pack(name, files);
    }
    static Engine::FakeWebResponse Ok(std::string body) { return {Engine::WebResult::Success, 200, {}, std::move(body), 0}; }
    // An HTTP error is still an answered request: the result stays Success and only the status
    // code tells the failure.
    static Engine::FakeWebResponse Code(long code) { return {Engine::WebResult::Success, code, {}, "", 0}; }

    // The order matters: the content is built from the harness, components and records, and the
    // web client from the harness's world, so those are constructed earlier and destroyed later.
    FrameworkTest::FrameworkHarness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;
    Engine::FakeWebClient web;
    Engine::NetworkReachability network;
};
