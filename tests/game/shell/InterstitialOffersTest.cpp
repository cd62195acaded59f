// The game's interstitial scene offers: the one-minute unlock in real time
// that pausing all tweens holds, the black list that keeps every game scene
// from showing, and the promotional offer that never takes part.

#include <gtest/gtest.h>

#include "engine/ads/AdsStandIn.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenSystem.h"
#include "framework/services/StaticState.h"
#include "game/shell/InterstitialAdsOffer.h"
#include "game/shell/PromoInterAdOffer.h"
#include "services/ads/AdsInterop.h"
#include "services/adsfacade/AdsManager.h"

using Brenk::AdsManager;
using Brenk::OfferReply;
using Brenk::ADS::Core::AdsInterop;
using Brenk::SceneManagement::InterstitialAdsOffer;
using Brenk::SceneManagement::PromoInterAdOffer;

namespace {

struct Fresh {
    Fresh() { Brenk::StaticState::ResetAll(); }
};

Engine::Testing::HarnessOptions Android() { return Engine::Testing::HarnessOptions::On(Engine::RuntimePlatform::Android); }

class OffersTest : public ::testing::Test, private Fresh {
protected:
    OffersTest() : h(Android()), sdk({.world = &h.GetWorld(), .managerIdCount = 2}) {
        sdk.Settings().debugMode = true;
        AdsManager::SetSdk(&sdk);
    }
    ~OffersTest() override { Brenk::StaticState::ResetAll(); }

    Engine::Testing::Harness h;
    Engine::AdsStandIn sdk;
};

TEST_F(OffersTest, InterstitialsUnlockAMinuteOfRealTimeAfterTheFirstAsk) {
    InterstitialAdsOffer offer;
    EXPECT_FALSE(InterstitialAdsOffer::isUnlocked());
    // This refused ask is what starts the minute. At 59 seconds the offers are still locked; at 59
    // + 1.5 = 60.5 seconds they are open.
    EXPECT_EQ(offer.TryShow("InitScene", "main_menu"), OfferReply::Skipped);
    h.GetWorld().SetTimeScale(0.0f);  // game time stopped: the clock is real time
    h.StepSeconds(59.0f);
    EXPECT_FALSE(InterstitialAdsOffer::isUnlocked());
    h.StepSeconds(1.5f);
    EXPECT_TRUE(InterstitialAdsOffer::isUnlocked());
}

TEST_F(OffersTest, ASetUnlockHoldsUntilTheStaticReset) {
    InterstitialAdsOffer::SetUnlocked(true);
    EXPECT_TRUE(InterstitialAdsOffer::isUnlocked());
    // The reset clears the flag and also lets a new clock start, which the second half of this
    // test relies on.
    Brenk::StaticState::ResetAll();
    EXPECT_FALSE(InterstitialAdsOffer::isUnlocked());
    // Clearing it by hand after the minute ran also sticks.
    InterstitialAdsOffer offer;
    // CanBeShown alone starts the clock; no TryShow is needed.
    offer.CanBeShown("InitScene");
    h.StepSeconds(61.0f);
    ASSERT_TRUE(InterstitialAdsOffer::isUnlocked());
    InterstitialAdsOffer::SetUnlocked(false);
    // Another full minute passes without the flag coming back, because the clock has already run
    // once.
    h.StepSeconds(61.0f);
    EXPECT_FALSE(InterstitialAdsOffer::isUnlocked());
}

TEST_F(OffersTest, PausingAllTweensHoldsTheUnlock) {
    InterstitialAdsOffer offer;
    offer.CanBeShown("InitScene");
    h.StepSeconds(30.0f);
    Engine::TweenSystem::For(h.GetWorld()).PauseAll();
    h.StepSeconds(60.0f);
    // 90 seconds have passed since the ask, but only the 30 before the pause count. The 31 after
    // PlayAll bring the count to 61 and open the offers.
    EXPECT_FALSE(InterstitialAdsOffer::isUnlocked());
    Engine::TweenSystem::For(h.GetWorld()).PlayAll();
    h.StepSeconds(31.0f);
    EXPECT_TRUE(InterstitialAdsOffer::isUnlocked());
    // A second ask starts no second clock; the flag never goes back.
    offer.CanBeShown("main_menu");
    EXPECT_TRUE(InterstitialAdsOffer::isUnlocked());
}

TEST_F(OffersTest, AfterTheUnlockOnlyAScenesOffTheBlackListShows) {
    AdsManager::CreateManager();
    // With an ad ready and the minute over, a Skipped reply below can only be due to the scene
    // being left.
    sdk.Manager(0).SetReady(Engine::AdKind::Interstitial, true);
    InterstitialAdsOffer offer;
    offer.CanBeShown("InitScene");
    h.StepSeconds(61.0f);
    ASSERT_TRUE(InterstitialAdsOffer::isUnlocked());
    struct Case {
        const char* leaving;
        OfferReply reply;
    };
    // The one case that shows an ad comes last, as it leaves a fullscreen ad open for the check
    // after the loop.
    const Case cases[] = {
        {"InitScene", OfferReply::Skipped}, {"main_menu", OfferReply::Skipped}, {"runner", OfferReply::Skipped},
        {"test", OfferReply::Skipped},      {"NewAdsDemo", OfferReply::ShowWithAds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaving);
        EXPECT_EQ(offer.TryShow(c.leaving, "main_menu"), c.reply);
    }
    EXPECT_TRUE(AdsInterop::isFullscreenAdVisible());
    EXPECT_EQ(offer.priority(), -300);
    EXPECT_EQ(offer.ScenesList().size(), 9u);
}

TEST_F(OffersTest, ThePromotionalOfferIsEmptyAndSilentWhereItMayNotShow) {
    PromoInterAdOffer offer;
    EXPECT_TRUE(offer.IsEmpty());
    EXPECT_EQ(offer.priority(), -290);
    // The list holds the scenes being left, which is TryShow's first argument; an offer without
    // any counts as empty.
    offer.showInterAfterScenes = {"main_menu"};
    EXPECT_FALSE(offer.IsEmpty());
    {
        SCOPED_TRACE("interstitials enabled on a phone");
        AdsManager::CreateManager();
        // The scene is on the list, so the refusal has another cause: the ordinary interstitials
        // are enabled here. It must also leave no promotional line in the log.
        EXPECT_EQ(offer.TryShow("main_menu", "runner"), OfferReply::Skipped);
        EXPECT_FALSE(h.Logs().Contains("Promo"));
    }
}

TEST_F(OffersTest, ThePromotionalInterstitialShowsWithNoTypeEnabled) {
    // Written before CreateManager, so that the managers are made with no ad type enabled; the
    // promotional one must exist all the same.
    h.GetWorld().Prefs().SetInt(AdsInterop::kTypesKey, 0);
    PromoInterAdOffer offer;
    offer.showInterAfterScenes = {"main_menu"};
    // No manager has been created yet, so this ask is refused with a log line, unlike the silent
    // refusals further down.
    EXPECT_EQ(offer.TryShow("main_menu", "runner"), OfferReply::Skipped);
    EXPECT_TRUE(h.Logs().Contains("Show Promo Interstitial failed. Promo Ads Manager bridge not initialized"));

    AdsManager::CreateManager();
    ASSERT_NE(AdsManager::Promo(), nullptr);
    EXPECT_EQ(offer.TryShow("main_menu", "runner"), OfferReply::Skipped);  // not ready: no log
    sdk.Manager(1).SetReady(Engine::AdKind::Interstitial, true);
    // The ad is ready by now, so this refusal comes from InitScene not being on the list.
    EXPECT_EQ(offer.TryShow("InitScene", "runner"), OfferReply::Skipped);
    EXPECT_EQ(offer.TryShow("main_menu", "runner"), OfferReply::ShowWithAds);
    EXPECT_TRUE(AdsInterop::isFullscreenAdVisible());
    // The same ask that has just succeeded is refused while its ad is still open, this time with a
    // warning.
    EXPECT_EQ(offer.TryShow("main_menu", "runner"), OfferReply::Skipped);
    EXPECT_TRUE(h.Logs().Contains("Show Promo Interstitial failed. Fullscreen Ad already visible", Engine::LogLevel::Warning));
    h.Step();
    sdk.Manager(1).Close();
    h.Step();
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
}

}  // namespace
