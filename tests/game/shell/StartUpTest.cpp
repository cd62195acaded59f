/*
 * Follows the shell from the start-up hook to the first frames. The fixture's StartRunner yields
 * the runner, the runner holds the root context, and the context's injection hands out the signal
 * that tells listeners the assets are ready. The first frame runs the asset step before the core
 * update, so listeners have to be in place before that frame. The remaining tests cover the
 * simulation preference, the local server address, the platform folder names and a loader that
 * switches objects on.
 */
#include "ShellFixture.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "game/shell/AssetsReadySignal.h"
#include "game/shell/MainGameContext.h"
#include "game/shell/Loader.h"
#include "game/shell/Utility.h"
#include "game/state/MainThreadEventDispatcher.h"

using namespace QuenbyKids::Molari::Core;

TEST_F(ShellFixture, StartUpMakesOnePersistentRunnerWithItsRootContext) {
    Runner* runner = StartRunner();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->GetGameObject().Name(), "Runner(Clone)");
    EXPECT_EQ(runner->GetGameObject().GetScene(), &harness.GetWorld().Scenes().PersistentScene());
    ASSERT_NE(runner->GetMainContext(), nullptr);
    EXPECT_TRUE(runner->GetMainContext()->IsRoot());
    EXPECT_NE(dynamic_cast<MainGameContext*>(runner->GetMainContext()), nullptr);

    // A second call of the hook (cache priming) builds nothing.
    Quenby::Core::Runner::StartUp(*content);
    // Searched after the second call, so a single hit means that the first runner was kept and no
    // other was built beside it.
    std::vector<Runner*> all;
    harness.GetWorld().FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_TRUE(harness.Logs().Contains("second start-up"));
}

TEST_F(ShellFixture, MissingRunnerTemplateMakesNothing) {
    // The template has to go before the start. The result is then a null runner, and no root
    // context is left behind either.
    std::filesystem::remove(harness.GetPaths().resources / "Runner.template.json");
    EXPECT_EQ(StartRunner(), nullptr);
    EXPECT_EQ(Engine::Inject::Context::Root(), nullptr);
}

TEST_F(ShellFixture, FirstFrameRunsAssetStartUpThenCoreUpdateAndSignalsReadyOnce) {
    // With the records' bundles already loaded the start-up completes inside the first frame.
    std::vector<Brenk::AssetBundles::ManagedBundle*> bundles;
    for (const char* name : {"config", "tools_and_diseases", "puzzles", "patients"}) {
        bundles.push_back(Brenk::AssetBundles::BundlesManager::GetBundle(name));
        ASSERT_NE(bundles.back(), nullptr) << name;
        bundles.back()->LoadAsync();
    }
    auto allLoaded = [&] { return std::all_of(bundles.begin(), bundles.end(), [](auto* b) { return b->isLoaded(); }); };
    // Polls for at most 120 frames and stops as soon as all four bundles are loaded. The assertion
    // after it turns a timeout into a failure here, before the start-up could be blamed for it.
    for (int i = 0; i < 120 && !allLoaded(); ++i) harness.Step();
    ASSERT_TRUE(allLoaded());

    Runner* runner = StartRunner();
    ASSERT_NE(runner, nullptr);
    auto* context = runner->GetMainContext();
    auto ready = context->Injection().Get<Quenby::Core::AssetsReadySignal>();
    int heard = 0;
    // Added before any frame has run, since the signal is dispatched in the first one and is not
    // repeated for later listeners. Total time is still 0 inside the callback and above 0 after
    // the step, which pins the order of the two stages.
    ready->AddListener([&] {
        ++heard;
        // The asset step runs before the first core update of that frame.
        EXPECT_EQ(context->TimeService().Time().TotalTime, 0.0);
    });
    EXPECT_FALSE(context->IsAssetsReady());
    harness.Step();
    EXPECT_TRUE(runner->IsInitialized());
    EXPECT_TRUE(context->IsAssetsReady());
    EXPECT_EQ(heard, 1);
    EXPECT_GT(context->TimeService().Time().TotalTime, 0.0);
    harness.Step(3);
    EXPECT_EQ(heard, 1);
    // A listener added after the dispatch hears nothing.
    int late = 0;
    ready->AddOnce([&] { ++late; });
    harness.Step();
    EXPECT_EQ(late, 0);
}

TEST_F(ShellFixture, SimulationModeAndLocalServerUrl) {
    Runner* runner = StartRunner();
    ASSERT_NE(runner, nullptr);
    auto* context = runner->GetMainContext();
    EXPECT_FALSE(context->UseSimuationMode());
    // The same context answers false before this write and true after it, so the preference is
    // read at the time of the call and not kept from start-up.
    harness.GetWorld().Prefs().SetInt("__assetBundleSimulation", 1);
    EXPECT_TRUE(context->UseSimuationMode());
    const std::string url = context->GetLocalServerUrl();
    // A search from the back that may begin no later than position 0 can match only at the start,
    // so this is a prefix test. The host between the prefix and the port is left open.
    EXPECT_EQ(url.rfind("http://", 0), 0u);
    EXPECT_NE(url.find(":7888/AssetBundles/Linux"), std::string::npos) << url;
}

TEST(ShellUtility, PlatformFolders) {
    using Engine::RuntimePlatform;
    EXPECT_EQ(Quenby::Core::Utility::GetPlatformForAssetBundles(RuntimePlatform::Android), "Android");
    EXPECT_EQ(Quenby::Core::Utility::GetPlatformForAssetBundles(RuntimePlatform::IPhone), "iOS");
    EXPECT_EQ(Quenby::Core::Utility::GetPlatformForAssetBundles(RuntimePlatform::LinuxDesktop), "Linux");
}

TEST_F(ShellFixture, LoaderSwitchesItsObjectsOnAfterRegistering) {
    Runner* runner = StartRunner();
    ASSERT_NE(runner, nullptr);
    auto& target = harness.GetWorld().CreateObject("hidden");
    target.SetActive(false);
    // Made inactive so its list is in place before it awakes, as a template would have it.
    auto& holder = harness.GetWorld().CreateObject("loader", &runner->GetGameObject());
    holder.SetActive(false);
    auto& loader = holder.AddComponent<QuenbyKids::Molari::Core::Loader>();
    loader._objects.push_back(target.SelfRef());
    // Activation is what sets the loader off, so the list must be filled by now. No frame is
    // stepped: the target is already on when this call returns.
    holder.SetActive(true);
    EXPECT_TRUE(target.ActiveSelf());
    EXPECT_NE(loader.AssetsReady, nullptr);  // injected at registration, before the switch
}
