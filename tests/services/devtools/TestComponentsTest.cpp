// The developer test components on the headless harness: the bundle-loading
// log over a bundle the test packs, and the audio-listener log on scene loads.
#include <gtest/gtest.h>

#include "../../framework/bundles/BundlesFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneManager.h"
#include "services/devtools/HiddenWindow.h"
#include "services/devtools/TestAudioListener.h"
#include "services/devtools/TestLoadBundles.h"

namespace {

using Brenk::AssetBundles::BundlesManager;
using Brenk::AssetBundles::ManagedBundle;

// Packs one bundle, "config", and lists it in the manager's settings. Tests can thus load a bundle
// that exists and ask for "missing", which is not registered.
class TestComponents : public BundlesFixture {
protected:
    TestComponents() {
        PackLocal("config", {{"hello.txt", "hi"}});
        ManagedBundle config;
        config.path = Brenk::PathInfo("main", "config");
        BundlesManager::settings().bundles.push_back(config);
    }
};

TEST_F(TestComponents, LoadBundlesLogsEachBundleAndUnloadsWhatLoaded) {
    auto& tester = world().CreateObject("tester").AddComponent<TestLoadBundles>();
    tester.m_BundlesForTest = {"config", "missing"};
    // Loading is spread over frames, so the component gets 40 of them to work through both names.
    for (int i = 0; i < 40; ++i) harness.Step();
    std::vector<std::string> errors;
    for (const auto& l : harness.Logs().Lines())
        if (l.level == Engine::LogLevel::Error) errors.push_back(l.text);
    // Gives the index of the first equal line, or the size of the list if there is none.
    const auto at = [&errors](const char* line) { return std::find(errors.begin(), errors.end(), line) - errors.begin(); };
    const auto size = static_cast<long>(errors.size());
    // The comparisons form a chain that ends below the size, so they prove both the order and the
    // presence of all four lines. "succes" is the logged spelling.
    EXPECT_LT(at("Test bundle - config"), at("succes"));
    EXPECT_LT(at("succes"), at("Test bundle - missing"));
    EXPECT_LT(at("Test bundle - missing"), at("error"));
    EXPECT_LT(at("error"), size);
    // The tester unloads a bundle again once it has been logged.
    EXPECT_FALSE(BundlesManager::GetBundle("config")->isLoaded());
    // It stays across scene loads.
    EXPECT_EQ(tester.GetGameObject().GetScene(), &world().Scenes().PersistentScene());
}

TEST_F(TestComponents, AudioListenerStateIsLoggedOnEverySceneLoad) {
    Engine::AudioDevice::Install(world());
    world().Scenes().RegisterScene("a", [](Engine::World&, Engine::Scene&) {});
    world().CreateObject("listener").AddComponent<TestAudioListener>();
    harness.Step();
    // Paused before the load, so that the logged state differs from that of a running listener.
    Engine::AudioDevice::Find(world())->Listener().SetPaused(true);
    world().Scenes().LoadScene("a");
    harness.Step();
    EXPECT_TRUE(harness.Logs().Contains("AudioListener pausa: True\nAudioListener volume: 1", Engine::LogLevel::Error));
    // The component's object has to outlive the scene load, or later loads would go unlogged.
    ASSERT_NE(world().FindObjectOfType<TestAudioListener>(), nullptr);
}

}  // namespace

namespace {

TEST_F(TestComponents, UpdateBundlesLoadsEveryBundleAgain) {
    auto& config = *BundlesManager::GetBundle("config");
    config.LoadAsync();
    // The bound of 30 frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 30 && !config.isLoaded(); ++i) harness.Step();
    ASSERT_TRUE(config.isLoaded());
    const auto before = config.loadedBundle();
    Brenk::HiddenInformation::HiddenWindow::UpdateAndReloadAllBundles();
    // The old bundle is dropped within the call itself, while the new load needs the frames that
    // follow.
    EXPECT_FALSE(config.isLoaded());
    for (int i = 0; i < 30 && !config.isLoaded(); ++i) harness.Step();
    ASSERT_TRUE(config.isLoaded());
    // A different bundle object shows that the content was loaded anew and not just marked as
    // loaded.
    EXPECT_NE(config.loadedBundle(), before);
}

}  // namespace
