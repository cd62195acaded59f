// Cache priming before the start-up: every bundle of a fixture manifest lands in
// the bundle cache at the manifest's version, and the game starts exactly once,
// also when there is nothing to prime.

#include "ShellFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/BundleCache.h"
#include "engine/content/BundlePacker.h"
#include "game/shell/AssetBundleCachePrime.h"

namespace {

using QuenbyKids::Molari::Core::Runner;

class CachePrimeTest : public ShellFixture {
protected:
    std::filesystem::path PrimeFolder() const { return harness.GetPaths().streamingAssets / "AssetBundles" / "Linux"; }
    std::optional<Engine::BundleManifest> PackFixture() {
        const auto sources = harness.GetPaths().temporaryCache / "prime-sources";
        for (const char* name : {"config", "toys", "stale"}) {
            std::filesystem::create_directories(sources / name);
            std::ofstream(sources / name / "note.txt") << "bundle " << name;
        }
        std::string error;
        auto manifest = Engine::BundlePacker::PackAll(sources, PrimeFolder(), "Linux", error);
        EXPECT_TRUE(manifest.has_value()) << error;
        // A file that is no longer the version its manifest names.
        std::filesystem::remove_all(sources / "stale");
        std::filesystem::create_directories(sources / "stale");
        std::ofstream(sources / "stale" / "note.txt") << "changed since";
        auto changed = Engine::BundlePacker::PackFolder(sources / "stale", "stale", error);
        std::ofstream(PrimeFolder() / "stale", std::ios::binary | std::ios::trunc) << changed.value_or("");
        return manifest;
    }
    void Prime(int frames = 10) {
        auto& host = harness.GetWorld().CreateObject("prime");
        host.AddComponent<Quenby::Core::AssetBundleCachePrime>();
        for (int i = 0; i < frames; ++i) harness.Step();
    }
    std::size_t Runners() {
        std::vector<Runner*> runners;
        harness.GetWorld().FindObjectsOfType(runners, true);
        return runners.size();
    }
};

TEST_F(CachePrimeTest, EveryListedVersionIsCachedThenTheGameStartsOnce) {
    const auto manifest = PackFixture();
    ASSERT_TRUE(manifest.has_value());
    Prime(2);
    EXPECT_EQ(Runners(), 0u) << "the start waits for the priming";
    Prime(10);  // a second priming object, as a scene loaded again would bring
    const Engine::BundleCache& cache = content->Cache();
    EXPECT_TRUE(cache.IsCached("config", manifest->HashOf("config")));
    EXPECT_TRUE(cache.IsCached("toys", manifest->HashOf("toys")));
    EXPECT_FALSE(cache.IsCached("stale", manifest->HashOf("stale"))) << "other bytes never stand for that version";
    EXPECT_EQ(content->Bundles().Find("Linux"), nullptr) << "the manifest bundle is unloaded again";
    EXPECT_EQ(Runners(), 1u);
    EXPECT_TRUE(StepUntilReady());
}

TEST_F(CachePrimeTest, WithoutAManifestTheGameStillStarts) {
    Prime();
    EXPECT_EQ(Runners(), 1u);
    EXPECT_TRUE(StepUntilReady());
}

}  // namespace
