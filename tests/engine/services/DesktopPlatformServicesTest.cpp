/*
 * Runs the desktop set of platform services against a test harness and checks them through the
 * effects they leave behind: files in the harness's persistent data folder, values handed back by
 * the bridge, and events delivered to a listener. The services are built on a World and some of
 * their work happens in its frames, so the tests step the harness before looking at ads or at the
 * refreshed network state. Options passed at construction choose scripted ads, the refresh
 * interval and whether ads exist.
 */
#include "engine/services/DesktopPlatformServices.h"

#include <gtest/gtest.h>

#include "engine/bridge/NotificationStandIn.h"
#include "engine/bridge/VibrationStandIn.h"
#include "engine/storage/Paths.h"
#include "engine/testing/Harness.h"

namespace {

TEST(DesktopPlatformServicesTest, WiresTheDesktopServicesIntoTheWorldsFolders) {
    ::unsetenv("ENGINE_OPEN_URLS");
    // Identifier and version code go in through the harness; the bridge must give the same values
    // back below.
    Engine::Testing::HarnessOptions options;
    options.platform.identifier = "com.studio.game";
    options.platform.versionCode = 17;
    Engine::Testing::Harness h(options);
    // Scripted mode leaves it to the test to say when an ad is ready.
    Engine::DesktopPlatformServices desktop(h.GetWorld(), {.adsMode = Engine::AdsStandInMode::Scripted});
    const Engine::PlatformServices& s = desktop.Services();
    ASSERT_TRUE(s.web && s.reachability && s.urlOpener && s.bridge && s.ads && s.analytics);

    EXPECT_EQ(s.bridge->PackageName(), "com.studio.game");
    EXPECT_EQ(s.bridge->VersionCode("com.studio.game"), 17);
    EXPECT_TRUE(s.bridge->HasClass(Engine::VibrationStandIn::kClassName));
    s.bridge->Call(Engine::NotificationStandIn::kClassName, "initNotification", s.bridge->CurrentActivity(),
                   std::string(R"({"id":5,"title":"t","message":"m","targetTime":1000})"));
    EXPECT_TRUE(std::filesystem::exists(h.GetPaths().persistentData / Engine::NotificationStandIn::kFileName));

    s.analytics->LogEvent("StartApplication", {});
    EXPECT_TRUE(std::filesystem::exists(h.GetPaths().persistentData / Engine::FileAnalytics::kFileName));

    // ENGINE_OPEN_URLS was cleared at the top of the test, so this request must not count as a
    // launch.
    s.urlOpener->OpenURL("https://example.org");
    EXPECT_EQ(desktop.UrlOpener().LaunchCount(), 0);  // never launched in tests

    auto& manager = s.ads->Initialise({.enabledTypes = Engine::AdTypeFlags::Interstitial});
    bool loaded = false;
    // The listener is connected before the ad is made ready, so it can't miss the Loaded event.
    manager.Connect([&](const Engine::AdEvent& e) { loaded = e.type == Engine::AdEventType::Loaded; });
    desktop.Ads().Manager(0).SetReady(Engine::AdKind::Interstitial, true);
    h.Step();  // delivered by the World's frame
    EXPECT_TRUE(loaded);
}

TEST(DesktopPlatformServicesTest, TheNetworkStateIsReadAgainPeriodically) {
    Engine::Testing::Harness h;
    Engine::DesktopPlatformServices desktop(h.GetWorld(), {.reachabilityRefreshSeconds = 1.0f});
    // Detected at run time, because the answer depends on the machine running the test.
    const Engine::NetworkState actual = Engine::NetworkReachability::DetectDesktop();
    // A state that is not the machine's: the refresh must replace it.
    const Engine::NetworkState other =
        actual == Engine::NetworkState::NotReachable ? Engine::NetworkState::CarrierDataNetwork : Engine::NetworkState::NotReachable;
    desktop.Reachability().Set(other);
    // Half a second is short of the 1 s interval, so the forced state stays. The next 0.6 s bring
    // the total to 1.1 s, past the refresh.
    h.StepSeconds(0.5f);
    EXPECT_EQ(desktop.Reachability().Get(), other);
    h.StepSeconds(0.6f);
    EXPECT_EQ(desktop.Reachability().Get(), actual);
}

TEST(DesktopPlatformServicesTest, AdsCanBeSwitchedOffForPlatformsWithoutThem) {
    Engine::Testing::Harness h;
    Engine::DesktopPlatformServices desktop(h.GetWorld(), {.adsAvailable = false});
    // The ads service is still there when ads are off; it is Initialise that reports it, by
    // throwing.
    EXPECT_THROW(desktop.Services().ads->Initialise({}), Engine::AdsNotSupportedError);
}

}  // namespace
