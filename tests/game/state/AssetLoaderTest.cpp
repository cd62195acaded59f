// Loading by address through the framework's managed bundles: at once from a
// loaded bundle, after the next load otherwise, and no continuation for a
// failed bundle, an unknown bundle or a bundle without the asset.

#include <memory>
#include <string>

#include "engine/content/TextAsset.h"
#include "game/state/AssetLoader.h"
#include "tests/framework/bundles/BundlesFixture.h"

namespace {

using Brenk::AssetBundles::BundlesManager;
using Brenk::AssetBundles::ManagedBundle;
using Quenby::Core::Models::AssetReference;
using Quenby::Core::Services::AssetLoader;

class AssetLoaderTest : public BundlesFixture {
protected:
    AssetLoaderTest() {
        PackLocal("config", {{"hello.txt", "hi"}});
        for (const char* name : {"config", "absent"}) {
            ManagedBundle bundle;
            bundle.path = Brenk::PathInfo("main", name);
            BundlesManager::settings().bundles.push_back(bundle);
        }
    }
    void StepFrames(int frames = 30) {
        for (int i = 0; i < frames; ++i) harness.Step();
    }
};

TEST_F(AssetLoaderTest, LoadsAfterTheNextLoadThenAtOnce) {
    std::string got;
    AssetLoader::LoadAsset<Engine::TextAsset>(AssetReference("config", "hello"),
                                              [&](std::shared_ptr<const Engine::TextAsset> t) { got = t->text; });
    EXPECT_TRUE(got.empty());
    StepFrames();
    EXPECT_EQ(got, "hi");
    got.clear();
    AssetLoader::LoadAsset<Engine::TextAsset>(AssetReference("config", "hello"),
                                              [&](std::shared_ptr<const Engine::TextAsset> t) { got = t->text; });
    EXPECT_EQ(got, "hi") << "a loaded bundle answers at once";
}

TEST_F(AssetLoaderTest, FailuresLogTheAddressAndNeverContinue) {
    struct Case {
        AssetReference asset;
        const char* line;
    };
    const Case cases[] = {
        {AssetReference("absent", "hello"), "[error] LoadAsset: absent - hello"},    // the bundle fails
        {AssetReference("config", "missing"), "[error] LoadAsset: config - missing"},  // no such record
        {AssetReference("unknown", "hello"), "[error] LoadAsset: unknown - hello"},  // no such bundle
    };
    for (const Case& c : cases) {
        int calls = 0;
        AssetLoader::LoadAsset<Engine::TextAsset>(c.asset, [&](std::shared_ptr<const Engine::TextAsset>) { ++calls; });
        StepFrames(60);
        EXPECT_EQ(calls, 0) << c.line;
        EXPECT_TRUE(harness.Logs().Contains(c.line)) << c.line;
    }
}

}  // namespace
