// The build's own packed content: the packer ran as part of the build and every
// bundle it wrote loads, with the manifest's hash.

#include <gtest/gtest.h>

#include "engine/content/BundleFolder.h"
#include "engine/content/BundleManifest.h"
#include "engine/content/BundlePacker.h"
#include "engine/content/Content.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldOptions.h"
#include "engine/storage/Paths.h"

namespace {

// Starts from the manifest and follows it to each listed bundle, so a file that is missing or
// differs from its manifest entry fails under that entry's name.
TEST(BuildContentTest, StreamingAssetsHoldTheManifestAndEveryBundleItLists) {
    Engine::LogCapture logs;
    Engine::WorldOptions options;
    options.paths = Engine::Paths::Temporary("build-content");
    // The path is a macro that has to be defined for the build. The other folders stay temporary,
    // so the test writes no data of its own among the packed files.
    options.paths.streamingAssets = BUILD_STREAMING_ASSETS;
    Engine::World world(std::move(options));
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    Engine::Content content(world, components, records);
    // Removing the folder in a destructor makes it happen even when an ASSERT returns early.
    struct Cleanup {
        std::filesystem::path root;
        ~Cleanup() { std::filesystem::remove_all(root); }
    } cleanup{world.GetPaths().persistentData.parent_path()};

    const auto folder = content.LocalBundleFolder();
    EXPECT_EQ(folder.filename(), "LinuxDesktopBundles");
    // The manifest sits in a bundle of its own, whose file is named after the platform's folder.
    auto manifestBundle = content.Bundles().LoadFromFile(folder / Engine::BundleFolderName(Engine::RuntimePlatform::LinuxDesktop));
    ASSERT_NE(manifestBundle, nullptr);
    const auto manifest = manifestBundle->LoadAsset<Engine::BundleManifest>(Engine::BundlePacker::kManifestAsset);
    ASSERT_NE(manifest, nullptr);
    for (const auto& entry : manifest->Bundles()) {
        SCOPED_TRACE(entry.name);
        auto bundle = content.Bundles().LoadFromFile(folder / entry.name);
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(bundle->ContentHash(), entry.hash);
        EXPECT_EQ(bundle->Dependencies(), entry.dependencies);
    }
    // A bundle could load and still log a problem, so the log has to be free of errors as well.
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
