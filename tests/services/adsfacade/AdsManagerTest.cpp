/*
 * Drives the AdsManager facade over a scripted SDK and compares the events, callbacks and logs it
 * gives the game. A test sets the stored ad types, creates the manager directly or by waiting out
 * the start delay, and then plays the SDK's part by making ads ready, completing, closing or
 * failing them. Stepping the harness lets deferred work run, so the order of requests, SDK actions
 * and frames is part of what is tested. AdsInterop holds the shared flag for a fullscreen ad,
 * which must be down again once a story ends.
 */
#include "services/adsfacade/AdsManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/storage/Preferences.h"
#include "services/adsfacade/BaseBannerLifecycle.h"
#include "tests/services/adsfacade/AdsTestWorld.h"

namespace {

using AdsTest::AdsWorld;
using Brenk::AdsManager;
using Brenk::ADS::AdTypeFlags;
using Brenk::ADS::Core::AdsInterop;
using Engine::AdKind;
using Engine::BannerPosition;
using Strings = std::vector<std::string>;

TEST(AdsManagerTest, TheManagerIsCreatedFiveSecondsOfGameTimeAfterStart) {
    AdsWorld w;
    AdsManager::AwakeManager();
    // The two steps straddle the five second mark: 4.8 is still short of it, and 4.8 + 0.4 = 5.2
    // is past it.
    w.h.StepSeconds(4.8f);
    EXPECT_FALSE(AdsManager::HasManager());
    w.h.StepSeconds(0.4f);
    ASSERT_TRUE(AdsManager::HasManager());
    EXPECT_TRUE(w.h.Logs().Contains("Ads Manager created with Small, Interstitial, Rewarded"));
    const Engine::AdsSettings& s = w.sdk.Settings();
    EXPECT_TRUE(s.eventsOnMainThread);
    EXPECT_TRUE(s.analyticsCollection);
    EXPECT_TRUE(s.allowInterstitialInsteadOfRewarded);
    // Nothing in this test grants consent, so the settings arrive with consent denied and the sale
    // of data opted out.
    EXPECT_EQ(s.userConsent, Engine::ConsentStatus::Denied);
    EXPECT_EQ(s.ccpaStatus, Engine::CcpaStatus::OptOutSale);
    EXPECT_TRUE(w.Manager().AppReturnAds());
    EXPECT_EQ(AdsManager::Promo(), nullptr);
}

// Whether the SDK is absent or throws while starting, creation ends in a log entry and the game
// can go on calling the facade.
TEST(AdsManagerTest, FailedCreationLeavesTheFacadeWithoutManager) {
    struct Case {
        const char* what;
        bool available;
        const char* error;
        Engine::LogLevel level;
        const char* logged;
    };
    const Case cases[] = {
        {"no SDK on the platform", false, "", Engine::LogLevel::Info, "Ads are not supported on this platform"},
        {"initialisation throws", true, "mediation broke", Engine::LogLevel::Error, "mediation broke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsWorld w({.available = c.available, .initialiseError = c.error});
        AdsManager::CreateManager();
        EXPECT_FALSE(AdsManager::HasManager());
        EXPECT_TRUE(w.h.Logs().Contains(c.logged, c.level));
        AdsManager::ShowInterstitial();
        EXPECT_TRUE(w.h.Logs().Contains("Show Interstitial failed: Ads Manager bridge not found", Engine::LogLevel::Warning));
        // The closing event is held back until the next frame, so a caller that waits for it gets
        // its answer after its own call has returned, even though no ad was shown.
        EXPECT_TRUE(w.events.empty());
        w.h.Step();
        EXPECT_EQ(w.events, Strings{"InterstitialClosed"});
    }
}

TEST(AdsManagerTest, WithNoTypeEnabledAndTwoIdentifiersAPromotionalManagerIsMadeToo) {
    AdsWorld w({.managerIdCount = 2});
    // Must be stored before CreateManager, which takes the enabled types from it. Zero turns the
    // ordinary types off, and with a second identifier available that leads to the promotional
    // manager at index 1.
    w.h.GetWorld().Prefs().SetInt(AdsInterop::kTypesKey, 0);
    AdsManager::CreateManager();
    ASSERT_TRUE(AdsManager::HasManager());
    ASSERT_NE(AdsManager::Promo(), nullptr);
    EXPECT_EQ(w.sdk.ManagerCount(), 2u);
    EXPECT_EQ(w.sdk.Manager(1).ManagerIdIndex(), 1);
    // The promotional manager has interstitials enabled on its own account, while the ordinary one
    // obeys the stored zero.
    EXPECT_TRUE(AdsManager::Promo()->IsEnabled(AdKind::Interstitial));
    EXPECT_FALSE(AdsManager::Current()->IsEnabled(AdKind::Interstitial));

    // Its interstitial ends like any other.
    w.sdk.Manager(1).SetReady(AdKind::Interstitial, true);
    // The facade is told first that the coming interstitial is the promotional one, since Show is
    // called on that manager directly and not through the facade.
    AdsManager::MarkPromoInterstitialShown();
    AdsManager::Promo()->Show(AdKind::Interstitial);
    w.h.Step();
    w.sdk.Manager(1).Close();
    w.h.Step();
    EXPECT_EQ(w.events, (Strings{"InterstitialShown", "InterstitialClosed(on screen)"}));
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
}

// Each case scripts one story; the recorder notes the facade's events and the callbacks.
TEST(AdsManagerTest, EventOrders) {
    struct Case {
        const char* what;
        AdTypeFlags enabled;
        bool manager;
        std::function<void(AdsWorld&)> script;
        // The suffix "(on screen)" means the fullscreen flag was still up when the event was
        // raised. An ad closed by the player carries it; a request that never showed an ad does
        // not, unless another ad is on screen at the time.
        Strings expected;
    };
    const AdTypeFlags all = AdTypeFlags::Small | AdTypeFlags::Interstitial | AdTypeFlags::Rewarded;
    // A rewarded request gets either its success or its fail callback, then RewardedClosed.
    // RewardedComplete comes between them only after success.
    const Case cases[] = {
        {"interstitial shown and closed", all, true,
         [](AdsWorld& w) {
             w.Manager().SetReady(AdKind::Interstitial, true);
             AdsManager::ShowInterstitial();
             w.h.Step();
             w.Manager().Close();
             w.h.Step();
         },
         {"InterstitialShown", "InterstitialClosed(on screen)"}},
        {"interstitial not ready: closed next frame", all, true,
         [](AdsWorld& w) {
             AdsManager::ShowInterstitial();
             // The dash splits the record: entries before it were raised inside the call, entries
             // after it on a later frame.
             w.events.push_back("-");
             w.h.Step();
         },
         {"-", "InterstitialClosed"}},
        {"interstitial twice in a frame", all, true,
         [](AdsWorld& w) {
             w.Manager().SetReady(AdKind::Interstitial, true);
             AdsManager::ShowInterstitial();
             // The repeat is dropped without a closing event of its own. Otherwise the game would
             // take the first ad as finished while it is still on screen.
             AdsManager::ShowInterstitial();
             w.h.Step(2);
             w.Manager().Close();
             w.h.Step();
         },
         {"InterstitialShown", "InterstitialClosed(on screen)"}},
        {"rewarded disabled counts as watched", AdTypeFlags::Interstitial, true,
         [](AdsWorld& w) {
             // With the rewarded type off the player cannot be asked to watch, so the reward is
             // granted a frame later and no RewardedShown is raised.
             AdsManager::ShowRewardedAd(w.Note("success"), w.Note("fail"));
             w.events.push_back("-");
             w.h.Step();
         },
         {"-", "success", "RewardedComplete", "RewardedClosed"}},
        {"rewarded disabled without manager", AdTypeFlags::Interstitial, false,
         [](AdsWorld& w) {
             // The answer comes from the stored types alone, so a disabled rewarded ad is ready
             // even with no manager.
             EXPECT_TRUE(AdsManager::IsRewardedReady());
             EXPECT_TRUE(AdsManager::ShowRewardedVideoAd());
             w.h.Step();
         },
         {"RewardedComplete", "RewardedClosed"}},
        {"rewarded watched to the end", all, true,
         [](AdsWorld& w) {
             w.Manager().SetReady(AdKind::Rewarded, true);
             EXPECT_TRUE(AdsManager::TryShowRewardedVideoAd(w.Note("success"), w.Note("fail"), true));
             w.h.Step();
             // Completion grants the reward but does not end the ad; the flag falls only with the
             // close.
             w.Manager().Complete();
             w.h.Step();
             EXPECT_TRUE(AdsInterop::isFullscreenAdVisible());  // completed, still on screen
             w.Manager().Close();
             w.h.Step();
         },
         {"RewardedShown", "success", "RewardedComplete", "RewardedClosed(on screen)"}},
        {"rewarded closed early, then a later request completes", all, true,
         [](AdsWorld& w) {
             w.Manager().SetReady(AdKind::Rewarded, true);
             AdsManager::TryShowRewardedVideoAd(w.Note("success 1"), w.Note("fail 1"), true);
             w.h.Step();
             // A close with no completion before it counts as a failure.
             w.Manager().Close();
             w.h.Step();
             // Showing an ad uses it up, so it has to be made ready again before the second
             // request.
             w.Manager().SetReady(AdKind::Rewarded, true);
             // Only this request's callbacks may run now. If the first pair were kept, "success 1"
             // would appear beside "success 2".
             AdsManager::TryShowRewardedVideoAd(w.Note("success 2"), w.Note("fail 2"), true);
             w.h.Step();
             w.Manager().Complete();
             w.Manager().Close();
             w.h.Step();
         },
         {"RewardedShown", "fail 1", "RewardedClosed(on screen)", "RewardedShown", "success 2", "RewardedComplete",
          "RewardedClosed(on screen)"}},
        {"rewarded fails to show", all, true,
         [](AdsWorld& w) {
             w.Manager().SetReady(AdKind::Rewarded, true);
             AdsManager::TryShowRewardedVideoAd(w.Note("success"), w.Note("fail"), true);
             w.h.Step();
             // Unlike a close, a failed show lowers the flag before RewardedClosed is raised, so
             // the event has no suffix.
             w.Manager().FailShow("broken video");
             w.h.Step();
         },
         {"RewardedShown", "fail", "RewardedClosed"}},
        {"rewarded not ready", all, true,
         [](AdsWorld& w) {
             EXPECT_FALSE(AdsManager::TryShowRewardedVideoAd(w.Note("success"), w.Note("fail"), true));
             w.h.Step();
         },
         {"fail", "RewardedClosed"}},
        {"a second rewarded request joins the one on screen", all, true,
         [](AdsWorld& w) {
             w.Manager().SetReady(AdKind::Rewarded, true);
             AdsManager::TryShowRewardedVideoAd(w.Note("success 1"), w.Note("fail 1"), true);
             // Joining returns true and adds the callbacks to the running ad. Both successes run
             // in request order, while the completion and closing events come once.
             EXPECT_TRUE(AdsManager::TryShowRewardedVideoAd(w.Note("success 2"), w.Note("fail 2"), true));
             w.h.Step();
             w.Manager().Complete();
             w.Manager().Close();
             w.h.Step();
         },
         {"RewardedShown", "success 1", "success 2", "RewardedComplete", "RewardedClosed(on screen)"}},
        {"a rewarded request during an interstitial is refused, the interstitial goes on", all, true,
         [](AdsWorld& w) {
             w.Manager().SetReady(AdKind::Interstitial, true);
             w.Manager().SetReady(AdKind::Rewarded, true);
             AdsManager::ShowInterstitial();
             // The refused request still gets its fail and RewardedClosed, and the latter has the
             // suffix because the interstitial holds the flag. That flag must survive the refusal,
             // as checked after the step.
             EXPECT_FALSE(AdsManager::TryShowRewardedVideoAd(w.Note("success"), w.Note("fail"), true));
             w.h.Step();
             EXPECT_TRUE(AdsInterop::isFullscreenAdVisible());
             w.Manager().Close();
             w.h.Step();
         },
         {"InterstitialShown", "fail", "RewardedClosed(on screen)", "InterstitialClosed(on screen)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsWorld w;
        // Stored before creation, so the manager starts with the row's types.
        w.h.GetWorld().Prefs().SetInt(AdsInterop::kTypesKey, static_cast<int>(c.enabled));
        if (c.manager) {
            AdsManager::CreateManager();
            ASSERT_TRUE(AdsManager::HasManager());
        } else {
            // Takes away the SDK that AdsWorld installed, leaving a facade with neither manager
            // nor SDK.
            AdsManager::SetSdk(nullptr);
        }
        c.script(w);
        EXPECT_EQ(w.events, c.expected);
        EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    }
}

TEST(AdsManagerTest, RefusedRequestsLogTheirReasons) {
    AdsWorld w;
    AdsManager::CreateManager();
    w.Manager().SetReady(AdKind::Interstitial, true);
    AdsManager::ShowInterstitial();
    AdsManager::ShowInterstitial();
    EXPECT_TRUE(w.h.Logs().Contains("Show error: Fullscreen Ad already visible", Engine::LogLevel::Warning));
    // The flag is shared by the fullscreen kinds, so a visible interstitial blocks a rewarded ad
    // as well.
    EXPECT_FALSE(AdsManager::Show(AdKind::Rewarded));
    EXPECT_TRUE(w.h.Logs().Contains("Show Rewarded failed: Fullscreen Ad already visible", Engine::LogLevel::Warning));
    AdsManager::TryShowRewardedVideoAd(nullptr, nullptr, true);
    EXPECT_TRUE(w.h.Logs().Contains("Rewarded video ad refused: Interstitial is on screen", Engine::LogLevel::Error));
    w.Manager().Close();
    w.h.Step();
    // The screen is free again, so the refusal now has the other reason: the interstitial was used
    // up and not made ready again.
    EXPECT_FALSE(AdsManager::Show(AdKind::Interstitial));
    EXPECT_TRUE(w.h.Logs().Contains("Show Interstitial failed. Ad not ready.", Engine::LogLevel::Warning));
}

TEST(AdsManagerTest, ABannerPositionAskedBeforeCreationIsReplayed) {
    AdsWorld w;
    AdsManager::AwakeManager();
    w.h.Step();  // the lifecycle's first refresh
    AdsManager::SetBannerPosition(BannerPosition::TopRight);
    AdsManager::SetBannerPosition(BannerPosition::Undefined);  // keeps TopRight
    EXPECT_EQ(AdsManager::BannerInitPosition(), BannerPosition::TopRight);
    EXPECT_TRUE(w.h.Logs().Contains("SetBannerPosition TopRight failed: Ads Manager Bridge not intialized",
                                    Engine::LogLevel::Warning));
    // This later position replaces TopRight and is the one the new manager receives.
    AdsManager::ShowSmallBanner(BannerPosition::TopLeft);
    EXPECT_TRUE(AdsManager::GetBannerVisible());  // marked visible; nothing reaches an SDK yet
    EXPECT_TRUE(w.h.Logs().Contains("Show banner failed: Internal manager not initialzied"));

    w.h.StepSeconds(5.2f);
    ASSERT_TRUE(AdsManager::HasManager());
    EXPECT_EQ(w.Manager().GetBannerPosition(), BannerPosition::TopLeft);
    w.Manager().SetReady(AdKind::Banner, true);
    // The banner was asked for before the manager existed. It appears once the SDK has one ready,
    // and BannerShown is raised only then, not at the request.
    w.h.Step();
    EXPECT_TRUE(w.Manager().IsBannerVisible());
    EXPECT_EQ(w.events, Strings{"BannerShown"});
}

TEST(AdsManagerTest, EnabledTypesReachTheSdkAndAnnounceWhetherAdsAreOn) {
    AdsWorld w;
    AdsManager::CreateManager();
    std::vector<bool> enabled;
    AdsManager::OnAdsEnabled().Add(Brenk::Delegate<bool>::From([&](bool on) { enabled.push_back(on); }));
    AdsInterop::setEnabledAds(AdTypeFlags::Rewarded);
    EXPECT_FALSE(w.Manager().IsEnabled(AdKind::Banner));
    EXPECT_FALSE(w.Manager().IsEnabled(AdKind::Interstitial));
    EXPECT_TRUE(w.Manager().IsEnabled(AdKind::Rewarded));
    AdsInterop::setEnabledAds(AdTypeFlags::Interstitial);
    // Rewarded alone is announced as ads being off, since the player meets no banner or
    // interstitial; Interstitial turns them on again.
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    EXPECT_TRUE(w.h.Logs().Contains("Call Enabled Ads Changed to Interstitial"));

    AdsInterop::setMuteSounds(true);
    EXPECT_TRUE(w.sdk.Settings().mutedAdSounds);
}

}  // namespace
