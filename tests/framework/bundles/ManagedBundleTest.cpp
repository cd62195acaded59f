#include "framework/bundles/ManagedBundle.h"

#include "BundlesFixture.h"
#include "engine/content/TextAsset.h"
#include "framework/bundles/LoadAssetBundle.h"
#include "framework/bundles/ManagedBundleOffer.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/CoroutineHandler.h"

namespace {

using Brenk::AssetBundles::BundlesManager;
using Brenk::AssetBundles::ManagedBundle;
using Loader = Brenk::SceneManagement::SceneLoaderBase;

class ManagedBundleTest : public BundlesFixture {
protected:
    ManagedBundleTest() {
        PackLocal("config", {{"hello.txt", "hi"}});
        ManagedBundle config;
        config.path = Brenk::PathInfo("main", "config");
        BundlesManager::settings().bundles.push_back(config);
        BundlesManager::settings().debug_mode = true;
    }
    ManagedBundle& Config() { return *BundlesManager::GetBundle("config"); }
    void StepUntilLoaded() {
        for (int i = 0; i < 30 && !Config().isLoaded(); ++i) harness.Step();
    }
};

TEST_F(ManagedBundleTest, HandlersRunInRequestOrderBeforeTheBundleIsTakenOver) {
    std::vector<std::string> order;
    auto& config = Config();
    config.OnNextLoad([&](const ManagedBundle::Bundle& b) {
        order.push_back(std::string("first ") + (b ? "bundle" : "none") + (Config().isLoaded() ? " loaded" : " not loaded"));
    });
    config.OnNextLoad([&](const ManagedBundle::Bundle&) { order.push_back("second"); });
    config.OnEachLoad([&](const ManagedBundle::Bundle&) { order.push_back("each"); });
    config.LoadAsync();
    config.OnNextLoad([&](const ManagedBundle::Bundle&) { order.push_back("after the start"); });
    StepUntilLoaded();
    EXPECT_EQ(order, (std::vector<std::string>{"first bundle not loaded", "second", "each", "after the start"}));
    std::shared_ptr<const Engine::TextAsset> text;
    ASSERT_TRUE(config.TryLoadAsset<Engine::TextAsset>("hello", text));
    EXPECT_EQ(text->text, "hi");
}

TEST_F(ManagedBundleTest, ALoadedBundleAnswersAtOnceWithoutLoading) {
    Config().LoadAsync();
    StepUntilLoaded();
    ASSERT_TRUE(Config().isLoaded());
    const auto before = Config().loadedBundle();
    ManagedBundle::Bundle got;
    Config().OnNextLoad([&](const ManagedBundle::Bundle& b) { got = b; }).LoadAsync();
    EXPECT_EQ(got, before);
    EXPECT_TRUE(harness.Logs().Contains("Already loaded bundle: config"));
}

TEST_F(ManagedBundleTest, ABundleOfSomeScenesLoadsOnTheWayInAndUnloadsOnTheWayOut) {
    auto& config = Config();
    config.dependentScenesArray = {"runner"};
    config.unloadOnOtherScenes = true;
    Brenk::AssetBundles::ManagedBundleOffer offer(config);
    EXPECT_EQ(offer.priority(), 500);
    EXPECT_FALSE(offer.IsEmpty());
    const std::size_t queued = Loader::QueuedLoadableCount();
    EXPECT_EQ(offer.TryShow("main_menu", "runner"), Brenk::OfferReply::Skipped);
    EXPECT_EQ(Loader::QueuedLoadableCount(), queued + 1);
    // The queued loader runs as a transition would run it.
    Brenk::CoroutineHandler::Start(config.GetLoader().GetEnumerator());
    StepUntilLoaded();
    ASSERT_TRUE(config.isLoaded());
    offer.TryShow("runner", "runner");
    EXPECT_TRUE(config.isLoaded());
    offer.TryShow("runner", "main_menu");
    EXPECT_FALSE(config.isLoaded());
}

TEST_F(ManagedBundleTest, AMissingFileGivesNoneAndKeepsNothing) {
    std::filesystem::remove(LocalFolder() / "config");
    int calls = 0;
    Config().OnNextLoad([&](const ManagedBundle::Bundle& b) { calls += b ? 10 : 1; }).LoadAsync();
    harness.Step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Config().isLoaded());
    EXPECT_TRUE(harness.Logs().Contains("OnBundleLoaded is Null"));
}

}  // namespace
