#include "engine/ads/AdsStandIn.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

namespace {

using Engine::AdEventType;
using Engine::AdKind;
using Engine::AdTypeFlags;

constexpr AdTypeFlags kAll = AdTypeFlags::Small | AdTypeFlags::Interstitial | AdTypeFlags::Rewarded;

// Collects events as "Kind:Type" lines.
struct EventLog {
    std::vector<std::string> lines;
    // The handler holds a pointer to this log, so the log must stay at the same address for as
    // long as events can be delivered.
    void Attach(Engine::IAdsManager& m) {
        m.Connect([this](const Engine::AdEvent& e) {
            // The error is put in brackets only when there is one: "Rewarded:Shown", but
            // "Rewarded:ShowFailed(No ad loaded)".
            lines.push_back(std::string(Engine::AdKindName(e.kind)) + ":" + Engine::AdEventTypeName(e.type) +
                            (e.error.empty() ? "" : "(" + e.error + ")"));
        });
    }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

TEST(AdsStandInScriptedTest, EventsFollowTheScriptAndArriveOnlyOnTick) {
    Engine::AdsStandIn sdk;
    auto& m = static_cast<Engine::AdsStandInManager&>(sdk.Initialise({.enabledTypes = kAll}));
    EventLog log;
    log.Attach(m);
    EXPECT_FALSE(m.IsReady(AdKind::Rewarded));  // nothing loads by itself in a script
    sdk.Tick(10.0f);
    EXPECT_FALSE(m.IsReady(AdKind::Rewarded));

    m.SetReady(AdKind::Rewarded, true);
    m.SetReady(AdKind::Interstitial, true);
    EXPECT_TRUE(log.lines.empty());
    sdk.Tick(0.016f);
    EXPECT_EQ(log.Take(), (Lines{"Rewarded:Loaded", "Interstitial:Loaded"}));

    m.Show(AdKind::Rewarded);
    // The refusal does not use up the loaded interstitial, which is why it can be shown further
    // down without another SetReady.
    m.Show(AdKind::Interstitial);  // one fullscreen ad at a time
    // Showing uses up the loaded ad immediately, before the tick delivers its Shown event.
    EXPECT_FALSE(m.IsReady(AdKind::Rewarded));
    EXPECT_TRUE(sdk.Overlay().visible);
    m.Complete();
    m.Close();
    m.Close();  // nothing on screen any more
    sdk.Tick(0.016f);
    EXPECT_EQ(log.Take(), (Lines{"Rewarded:Shown", "Interstitial:ShowFailed(Another fullscreen ad is on screen)", "Rewarded:Completed",
                                 "Rewarded:Closed"}));
    EXPECT_FALSE(sdk.Overlay().visible);
    EXPECT_EQ(m.LastActiveMediationNetwork(AdKind::Rewarded), "Desktop simulation");
    EXPECT_EQ(m.LastActiveMediationNetwork(AdKind::Interstitial), "");

    m.Show(AdKind::Interstitial);
    m.Complete();  // only a rewarded video completes
    // A failure after Shown also frees the screen: the next Show is refused because no ad is
    // loaded, not because another one is in the way.
    m.FailShow("renderer lost");
    m.Show(AdKind::Rewarded);  // not reloaded yet
    m.FailLoad(AdKind::Banner, "no fill");
    sdk.Tick(0.016f);
    EXPECT_EQ(log.Take(), (Lines{"Interstitial:Shown", "Interstitial:ShowFailed(renderer lost)", "Rewarded:ShowFailed(No ad loaded)",
                                 "Banner:LoadFailed(no fill)"}));
    // Refused requests are recorded too, so there are four entries although only two ads reached
    // the screen.
    EXPECT_EQ(m.ShowRequests(), (std::vector<AdKind>{AdKind::Rewarded, AdKind::Interstitial, AdKind::Interstitial, AdKind::Rewarded}));
}

TEST(AdsStandInScriptedTest, WhatAHandlerCausesArrivesOnTheNextTick) {
    Engine::AdsStandIn sdk;
    auto& m = static_cast<Engine::AdsStandInManager&>(sdk.Initialise({.enabledTypes = kAll}));
    EventLog log;
    log.Attach(m);
    // This Show runs while Loaded is being delivered. Its Shown event goes to the following tick,
    // so a handler cannot lengthen the batch that is being handed out.
    m.Connect([&](const Engine::AdEvent& e) {
        if (e.type == AdEventType::Loaded) m.Show(e.kind);
    });
    // A throwing handler is logged and does not escape Tick. The Shown event queued by the handler
    // before it still arrives on the second tick.
    m.Connect([](const Engine::AdEvent&) { throw std::runtime_error("bad handler"); });
    m.SetReady(AdKind::Interstitial, true);
    Engine::LogCapture logs;
    sdk.Tick(0.016f);
    EXPECT_EQ(log.Take(), (Lines{"Interstitial:Loaded"}));
    EXPECT_TRUE(logs.Contains("bad handler"));
    sdk.Tick(0.016f);
    EXPECT_EQ(log.Take(), (Lines{"Interstitial:Shown"}));
}

TEST(AdsStandInScriptedTest, BannerKeepsItsPlaceForUndefinedAndShowsOnceLoaded) {
    Engine::AdsStandIn sdk({.bannerPixels = {640.0f, 100.0f}});
    auto& m = static_cast<Engine::AdsStandInManager&>(sdk.Initialise({.enabledTypes = kAll}));
    EventLog log;
    log.Attach(m);
    EXPECT_EQ(m.GetBannerPosition(), Engine::BannerPosition::BottomCenter);
    m.SetBannerPosition(Engine::BannerPosition::TopLeft);
    m.SetBannerPosition(Engine::BannerPosition::Undefined);
    // Neither Undefined nor this raw value replaces the position, so TopLeft from the first call
    // stays.
    m.SetBannerPosition(static_cast<Engine::BannerPosition>(6));
    EXPECT_EQ(m.GetBannerPosition(), Engine::BannerPosition::TopLeft);
    EXPECT_FLOAT_EQ(m.BannerSizeInPixels().x, 640.0f);

    // A banner asked for too early is remembered: it is not visible yet, but SetReady brings it up
    // with no second Show.
    m.Show(AdKind::Banner);
    EXPECT_FALSE(m.IsBannerVisible());
    m.SetReady(AdKind::Banner, true);
    EXPECT_TRUE(m.IsBannerVisible());
    m.Show(AdKind::Banner);  // already on screen: no second event
    m.HideBanner();
    m.HideBanner();
    // Hiding keeps the banner loaded, so it returns with a Shown event and no new Loaded. The
    // second HideBanner above found nothing to hide and added no event.
    m.Show(AdKind::Banner);
    m.SetEnabled(AdKind::Banner, false);  // switching the kind off hides it
    m.Show(AdKind::Banner);
    sdk.Tick(0.016f);
    EXPECT_EQ(log.Take(), (Lines{"Banner:Loaded", "Banner:Shown", "Banner:Closed", "Banner:Shown", "Banner:Closed",
                                 "Banner:ShowFailed(Banner is disabled)"}));
}

TEST(AdsStandInScriptedTest, InitialisationHonoursTheBuildAndCanFail) {
    // A kind is enabled only if both the build allows it and the caller asks for it. With two
    // manager ids the valid indexes are 0 and 1, so index 2 throws below.
    Engine::AdsStandIn narrow({.allowedTypes = AdTypeFlags::Small | AdTypeFlags::Interstitial, .managerIdCount = 2});
    auto& m = narrow.Initialise({.enabledTypes = AdTypeFlags::Everything});
    EXPECT_TRUE(m.IsEnabled(AdKind::Banner));
    EXPECT_FALSE(m.IsEnabled(AdKind::Rewarded));  // not in this build
    auto& promo = static_cast<Engine::AdsStandInManager&>(narrow.Initialise({.enabledTypes = AdTypeFlags::Interstitial, .managerIdIndex = 1}));
    EXPECT_EQ(promo.ManagerIdIndex(), 1);
    EXPECT_FALSE(promo.IsEnabled(AdKind::Banner));
    EXPECT_THROW(narrow.Initialise({.managerIdIndex = 2}), std::runtime_error);

    Engine::AdsStandIn off({.available = false});
    EXPECT_THROW(off.Initialise({}), Engine::AdsNotSupportedError);
    Engine::AdsStandIn broken({.initialiseError = "bad app key"});
    try {
        broken.Initialise({});
        FAIL() << "no exception";
    } catch (const Engine::AdsNotSupportedError&) {
        FAIL() << "a failure is not a missing SDK";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "bad app key");
    }
    // A failed initialisation leaves no manager behind.
    EXPECT_EQ(broken.ManagerCount(), 0u);
}

class AdsStandInSimulatedTest : public ::testing::Test {
protected:
    Engine::Testing::Harness h;
    Engine::AdsStandIn sdk{{.world = &h.GetWorld(),
                            .mode = Engine::AdsStandInMode::Simulated,
                            .loadSeconds = 1.0f,
                            .interstitialSeconds = 3.0f,
                            .rewardedSeconds = 5.0f,
                            .firstInterstitialSeconds = 0.0f}};
    Engine::IAdsManager& m = sdk.Initialise({.enabledTypes = kAll});
    EventLog log;

    void SetUp() override {
        sdk.Settings().interstitialIntervalSeconds = 10.0f;
        // Together with the zero first-interstitial delay above, this lets the fixture's
        // interstitials be shown without waiting for input or a first minute.
        sdk.NoteUserInput();  // the kids' rules have their own test
        log.Attach(m);
    }
};

TEST_F(AdsStandInSimulatedTest, AnInterstitialLoadsShowsAndClosesByItselfThenWaitsForTheInterval) {
    h.GetWorld().SetTimeScale(0.0f);  // the game pauses under a fullscreen ad; the ad's clock does not
    h.StepSeconds(0.5f);
    EXPECT_FALSE(m.IsReady(AdKind::Interstitial));
    // 0.5 + 0.6 = 1.1 seconds, just past the one-second load time.
    h.StepSeconds(0.6f);
    EXPECT_TRUE(m.IsReady(AdKind::Interstitial));
    EXPECT_EQ(log.Take(), (Lines{"Banner:Loaded", "Interstitial:Loaded", "Rewarded:Loaded"}));

    m.Show(AdKind::Interstitial);
    h.Step();
    EXPECT_TRUE(sdk.Overlay().visible);
    EXPECT_EQ(sdk.Overlay().kind, AdKind::Interstitial);
    // One frame and 2.5 seconds stay below the three-second length; the 0.6 seconds after that
    // pass it.
    h.StepSeconds(2.5f);
    EXPECT_TRUE(sdk.Overlay().visible);
    h.StepSeconds(0.6f);
    EXPECT_FALSE(sdk.Overlay().visible);
    EXPECT_EQ(log.Take(), (Lines{"Interstitial:Shown", "Interstitial:Closed"}));

    h.StepSeconds(2.0f);  // loaded again, but the pause between interstitials has not passed
    EXPECT_EQ(log.Take(), (Lines{"Interstitial:Loaded"}));
    // Loaded alone is not enough here: readiness also waits for the interval. 2.0 + 8.5 = 10.5
    // seconds after the close exceed the ten set in SetUp.
    EXPECT_FALSE(m.IsReady(AdKind::Interstitial));
    h.StepSeconds(8.5f);
    EXPECT_TRUE(m.IsReady(AdKind::Interstitial));
}

TEST_F(AdsStandInSimulatedTest, ARewardedVideoCompletesAfterItsLengthAndAClickEndsItUnrewarded) {
    h.StepSeconds(1.1f);
    log.Take();
    m.Show(AdKind::Rewarded);
    // The length is five seconds. Completed comes before Closed, so a game can grant the reward
    // before it resumes.
    h.StepSeconds(5.1f);
    EXPECT_EQ(log.Take(), (Lines{"Rewarded:Shown", "Rewarded:Completed", "Rewarded:Closed"}));

    h.StepSeconds(1.1f);
    log.Take();
    m.Show(AdKind::Rewarded);
    h.StepSeconds(1.0f);
    // One second into a five-second video the click gives Closed without Completed, so Closed by
    // itself must not be taken as a reward.
    h.Click({10.0f, 10.0f});
    EXPECT_FALSE(sdk.Overlay().visible);
    EXPECT_EQ(log.Take(), (Lines{"Rewarded:Shown", "Rewarded:Closed"}));
}

TEST_F(AdsStandInSimulatedTest, AClickClosesAnInterstitialEarly) {
    sdk.Settings().interstitialIntervalSeconds = 0.0f;
    h.StepSeconds(1.1f);
    log.Take();
    m.Show(AdKind::Interstitial);
    h.Step();
    h.Click({640.0f, 360.0f});
    EXPECT_FALSE(sdk.Overlay().visible);
    EXPECT_EQ(log.Take(), (Lines{"Interstitial:Shown", "Interstitial:Closed"}));
}

TEST(AdsStandInKidsRulesTest, ShowsBreakingARuleAreRefusedLoggedAndCounted) {
    struct Case {
        const char* what;
        bool input;
        float waitSeconds;
        AdKind kind;
        bool refused;
    };
    // The interstitial waits lie on both sides of one minute, 30 and 61 seconds. The rewarded case
    // waits only 2 seconds, enough for the one-second load, and shows that the minute does not
    // bind it.
    const Case cases[] = {
        {"interstitial before any input", false, 61.0f, AdKind::Interstitial, true},
        {"interstitial within the first minute", true, 30.0f, AdKind::Interstitial, true},
        {"interstitial after input and a minute", true, 61.0f, AdKind::Interstitial, false},
        {"a rewarded video asked for by the player at once", true, 2.0f, AdKind::Rewarded, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Testing::Harness h;
        Engine::AdsStandIn sdk{{.world = &h.GetWorld(), .mode = Engine::AdsStandInMode::Simulated, .loadSeconds = 1.0f}};
        Engine::IAdsManager& m = sdk.Initialise({.enabledTypes = kAll});
        EventLog log;
        log.Attach(m);
        if (c.input) h.Click({10.0f, 10.0f});
        EXPECT_EQ(sdk.HadUserInput(), c.input);
        h.StepSeconds(c.waitSeconds);
        log.Take();
        m.Show(c.kind);
        h.Step();
        EXPECT_EQ(sdk.Overlay().visible, !c.refused);
        EXPECT_EQ(sdk.RuleBreaks(), c.refused ? 1 : 0);
        EXPECT_EQ(h.Logs().Contains("refused a show that breaks a kids' rule", Engine::LogLevel::Error), c.refused);
        if (!c.refused) {
            // One fullscreen ad at a time.
            m.Show(AdKind::Interstitial);
            h.Step();
            // Asking for a second fullscreen ad counts as a break as well. An accepted case starts
            // from zero, so this is its first.
            EXPECT_EQ(sdk.RuleBreaks(), 1);
        }
    }
}

}  // namespace
