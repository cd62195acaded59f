/*
 * Follows one bundle download from request to handler: the cache, the second server, pauses
 * between attempts, short bodies, stalls, lost network and the phone's update dialog. Start runs a
 * loader as a coroutine, and Sent steps frames until a given request exists, so a test can answer
 * it through the web client. The handler's count and last bundle are kept in the fixture and show
 * whether and how the load ended. The last test lets a scene transition run the loader instead.
 */
#include "engine/platform/Application.h"
#include "engine/core/SceneManager.h"
#include "framework/bundles/LoadAssetBundle.h"

#include "BundlesFixture.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/TextAsset.h"
#include "engine/ui/Text.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/views/WarningPanel.h"

namespace {

using Brenk::AssetBundles::LoadAssetBundle;
using Bundle = LoadAssetBundle::Bundle;

class LoadAssetBundleTest : public BundlesFixture {
protected:
    // The shipped resources: the update dialog's template.
    LoadAssetBundleTest() : BundlesFixture(true) {
        Brenk::BrenkSettings::settings().global_bundle_storage_path = kServer;
        bytes = Pack("config", {{"hello.txt", "hi"}});
    }
    // The address has no version folder; the loader asks for exactly this, and the version only
    // enters through the bundle hash.
    std::string Url() const { return std::string(kServer) + "LinuxDesktopBundles/config"; }
    std::shared_ptr<LoadAssetBundle> Start(int attempts = 3) {
        auto loader = std::make_shared<LoadAssetBundle>(Url());
        // Counting the calls and not just keeping the bundle tells a load that ended with null
        // from one that has not answered, and shows a handler called twice.
        loader->AllowRestartAfterError(attempts).OnComplete([this](const Bundle& b) {
            ++calls;
            result = b;
        });
        Brenk::CoroutineHandler::Start(loader->GetInstruction());
        return loader;
    }
    // The platform decides what an error costs and how a 404 ends, so tests set it before starting
    // the loader concerned.
    void Phone() { world().GetApplication().MutableInfo().platform = Engine::RuntimePlatform::Android; }
    // The pending request at `index`, once sent.
    std::shared_ptr<Engine::WebRequest> Sent(std::size_t index) {
        // The index counts every request since the test began, including those of earlier loaders.
        // Null after ten frames means the request never went out.
        for (int i = 0; i < 10 && web.Sent().size() <= index; ++i) harness.Step();
        return web.Sent().size() > index ? web.Sent()[index] : nullptr;
    }

    std::string bytes;
    int calls = 0;
    Bundle result;
};

TEST_F(LoadAssetBundleTest, AnUnsetHashTakesTheGlobalVersionAndACachedCopyNeedsNoRequest) {
    // The copy is stored under version 1, the hash a loader takes when none is set on it. Another
    // version would miss the cache and wait for the network here.
    ASSERT_TRUE(content->Cache().Store("config", Engine::Hash128::FromVersion(1), bytes));
    network.Set(Engine::NetworkState::NotReachable);  // a cached bundle does not wait for the network
    auto loader = Start();
    harness.Step(2);
    EXPECT_EQ(loader->bundle_hash(), Engine::Hash128::FromVersion(1));
    EXPECT_TRUE(web.Sent().empty());
    ASSERT_EQ(calls, 1);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->LoadAsset<Engine::TextAsset>("hello")->text, "hi");
    EXPECT_TRUE(loader->isDone());
}

TEST_F(LoadAssetBundleTest, ErrorsThenSuccessWithTheAlternativeServer) {
    Phone();
    Brenk::AssetBundles::BundlesManager::settings().global_bundle_storage_alernativePath = "https://mirror.test/";
    auto loader = Start();
    auto first = Sent(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Url(), Url());
    EXPECT_FLOAT_EQ(first->TimeoutSeconds(), 30.0f);
    web.Complete(first, Code(500));
    // The switch costs no attempt and no pause.
    auto second = Sent(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Url(), "https://mirror.test/LinuxDesktopBundles/config");
    // The first error only moves the load to the other server, so all three attempts are left. The
    // second error, on that server, is the first to cost one.
    EXPECT_EQ(loader->attempts_left(), 3);
    web.Complete(second, Code(500));
    harness.Step(2);
    EXPECT_EQ(loader->attempts_left(), 2);
    // The pause ends between 2.5 and about 3.2 seconds: no third request after the first step, one
    // after the second.
    harness.StepSeconds(2.5f);
    EXPECT_EQ(web.Sent().size(), 2u);  // still pausing
    harness.StepSeconds(0.7f);
    auto third = Sent(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Url(), "https://mirror.test/LinuxDesktopBundles/config");
    web.Complete(third, Ok(bytes));
    harness.Step(2);
    ASSERT_EQ(calls, 1);
    EXPECT_NE(result, nullptr);
    // The downloaded bytes are also put into the cache under the version used for the request, so
    // a later load can do without one.
    EXPECT_TRUE(content->Cache().IsCached("config", Engine::Hash128::FromVersion(1)));
    // The switch is held by the class and not by one loader, so it outlasts this load.
    EXPECT_TRUE(LoadAssetBundle::isUsingAlternativeServer);
}

TEST_F(LoadAssetBundleTest, NotFoundEndsWithNoneOnADesktopAndShowsTheUpdateDialogOnAPhone) {
    auto desktop = Start();
    // A 404 is final: the desktop loader ends with null although two more attempts would be
    // allowed by its limit of 3.
    web.Complete(Sent(0), Code(404));
    harness.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, nullptr);
    EXPECT_FALSE(Brenk::WarningPanel::IsShown());

    calls = 0;
    Phone();
    auto phone = Start();
    // Index 1, because the desktop loader's request took index 0.
    web.Complete(Sent(1), Code(404));
    // Five seconds are longer than the pause after an error, so a retry would have been sent by
    // now. The loader stays unfinished behind the dialog and its handler is not called.
    harness.StepSeconds(5.0f);
    auto* dialog = Brenk::WarningPanel::Current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->tigle_text.Get()->GetText(), "Update is available!");
    EXPECT_TRUE(phone->InUpdateDialog());
    EXPECT_FALSE(phone->isDone());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(web.Sent().size(), 2u);
}

// A download that ends short is a failed attempt with its pause and limit, not an endless retry.
TEST_F(LoadAssetBundleTest, AShortBodyIsAFailedAttempt) {
    auto loader = Start();
    // The header announces the full size while only ten bytes arrive; that difference is what
    // makes the answer a failure despite its status of 200.
    Engine::FakeWebResponse shortBody = Ok(bytes.substr(0, 10));
    shortBody.headers = {{"Content-Length", std::to_string(bytes.size())}};
    web.Complete(Sent(0), shortBody);
    // On a desktop a failure costs two attempts: two requests in all, then none.
    harness.StepSeconds(3.2f);
    auto second = Sent(1);
    ASSERT_NE(second, nullptr);
    harness.Step(2);
    EXPECT_FALSE(loader->isDone());
    web.Complete(second, shortBody);
    // Again longer than the pause, so a third request would show up here.
    harness.StepSeconds(4.0f);
    EXPECT_EQ(web.Sent().size(), 2u);
    EXPECT_TRUE(loader->isDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(loader->content_length(), bytes.size());
    EXPECT_TRUE(harness.Logs().Contains("Not fully downloaded"));
}

TEST_F(LoadAssetBundleTest, AStallOf35SecondsIsATimeout) {
    // With no restarts allowed the timeout ends the load at once instead of starting a pause. The
    // request is never answered.
    auto loader = Start(0);
    ASSERT_NE(Sent(0), nullptr);
    harness.StepSeconds(34.0f);
    EXPECT_FALSE(loader->isDone());
    // The two steps add up to 36 seconds, on either side of the limit. The loader aborts the
    // request itself and still calls its handler.
    harness.StepSeconds(2.0f);
    EXPECT_TRUE(loader->isDone());
    EXPECT_EQ(web.Sent()[0]->Result(), Engine::WebResult::Aborted);
    EXPECT_TRUE(harness.Logs().Contains("Load error: Timeout. URL: " + Url(), Engine::LogLevel::Error));
    EXPECT_EQ(calls, 1);
}

TEST_F(LoadAssetBundleTest, OfflineSkipsWithoutTheWaitAndADisposedWaitReportsNothing) {
    network.Set(Engine::NetworkState::NotReachable);
    auto skipping = std::make_shared<LoadAssetBundle>(Url());
    skipping->SetWaitNetworkReachable(false).OnComplete([this](const Bundle&) { ++calls; });
    Brenk::CoroutineHandler::Start(skipping->GetInstruction());
    // The handler has run within Start, before a single frame: without the wait an offline load
    // ends at once.
    EXPECT_EQ(calls, 1);

    auto waiting = Start();
    harness.Step(5);
    EXPECT_TRUE(web.Sent().empty());
    // Disposing ends the waiting load for good: the network coming back sends nothing, and the
    // count stays at the 1 from the loader above.
    waiting->Dispose();
    network.Set(Engine::NetworkState::LocalAreaNetwork);
    harness.Step(5);
    EXPECT_TRUE(web.Sent().empty());
    EXPECT_EQ(calls, 1);
}

// During a transition a download that loses the network shows the waiting panel until it is back.
TEST_F(LoadAssetBundleTest, TheNetworkPanelFollowsTheNetworkWhileATransitionWaits) {
    using Loader = Brenk::SceneManagement::SceneLoaderBase;
    // The scenes are empty; only their names are needed for the transition to have somewhere to
    // go.
    for (const char* name : {"InitScene", "main_menu", "runner"})
        world().Scenes().RegisterScene(name, [](Engine::World&, Engine::Scene&) {});
    world().Scenes().LoadScene("main_menu");
    auto loader = std::make_shared<LoadAssetBundle>(Url());
    loader->OnComplete([this](const Bundle& b) {
        ++calls;
        result = b;
    });
    // The transition runs the loader, so no coroutine is started here. It is given a plain
    // pointer, and the shared pointer above keeps the loader alive until the test ends.
    Loader::AddLoadable(loader.get());
    (void)Loader::SwitchToScene("runner");
    for (int i = 0; i < 120 && web.Sent().empty(); ++i) harness.Step();  // after the fade
    auto request = Sent(0);
    ASSERT_NE(request, nullptr);
    auto shown = [] {
        // A closed panel can still be the current one, so a disposed panel counts as none and
        // gives an empty text.
        auto* panel = Brenk::WarningPanel::Current();
        return panel && !panel->IsDisposed() ? panel->warning_text.Get()->GetText() : std::string();
    };
    harness.Step(2);
    EXPECT_EQ(shown(), "");
    network.Set(Engine::NetworkState::NotReachable);
    harness.Step(2);
    EXPECT_EQ(shown(), "Waiting for network connection");
    network.Set(Engine::NetworkState::LocalAreaNetwork);
    harness.Step(2);
    EXPECT_EQ(shown(), "");
    // The network is lost once more so that the panel is up when the download ends, which is the
    // case checked next.
    network.Set(Engine::NetworkState::NotReachable);
    harness.Step(2);
    EXPECT_EQ(shown(), "Waiting for network connection");
    // The end of the load takes the panel down with it.
    web.Complete(request, Ok(bytes));
    for (int i = 0; i < 600 && Loader::IsLoadingLevel(); ++i) harness.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(result, nullptr);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(Loader::GetCurrentSceneName(), "runner");
}

}  // namespace
