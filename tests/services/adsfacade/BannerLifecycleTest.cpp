/*
 * Runs the small banner through AdsManager inside a simulated world and checks what shows or hides
 * it: the scene rule, a one-time override, a view of higher order, a fullscreen ad, the enabled ad
 * types and the platform. BannerWorld prepares the scene, the lifecycle and a ready banner; a test
 * then changes one condition and asks OnScreen(), which steps a frame before it reads the manager.
 * Since several causes end in the same hidden banner, the log texts show which one decided.
 */
#include "services/adsfacade/BaseBannerLifecycle.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "framework/views/OrderedViewsManager.h"
#include "services/adsfacade/SmallBannerAdLifecycle.h"
#include "tests/services/adsfacade/AdsTestWorld.h"

namespace {

using AdsTest::AdsWorld;
using Brenk::AdsManager;
using Brenk::OrderedViewsManager;
using Brenk::ADS::AdTypeFlags;
using Brenk::ADS::Core::AdsInterop;
using Brenk::ADS::Core::BaseBannerLifecycle;
using Brenk::ADS::Core::SmallBannerAdLifecycle;
using Engine::AdKind;
using Engine::BannerPosition;

// Hides on every scene, as the game's lifecycle does.
class NoSceneLifecycle final : public SmallBannerAdLifecycle {
public:
    std::string_view Name() const override { return "NoSceneLifecycle"; }
    bool IsVisibleOnScene(const std::string&) override { return false; }
};

// Keeps the last visibility it was told. The views manager is given its address, so each test
// removes it before it goes out of scope.
struct Dialog final : Brenk::IOrderedView {
    void OnVisibilityChanged(bool v) override { visible = v; }
    bool visible = false;
};

// The scene is made active first because a refresh judges the banner by the active scene's name.
// The banner is marked ready last, since Manager() is used only after CreateManager().
struct BannerWorld : AdsWorld {
    explicit BannerWorld(Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android) : AdsWorld({}, platform) {
        h.GetWorld().Scenes().SetActiveScene(h.GetWorld().Scenes().CreateScene("main_menu"));
        AdsManager::InstallLifecycle<SmallBannerAdLifecycle>();
        AdsManager::CreateManager();
        Manager().SetReady(AdKind::Banner, true);
    }
    bool OnScreen() {
        h.Step();  // the SDK's events arrive on the next frame
        return Manager().IsBannerVisible();
    }
};

TEST(BannerLifecycleTest, EachSceneRefreshDecidesAndAnOverrideServesOneRefresh) {
    BannerWorld w;
    BaseBannerLifecycle& banner = AdsManager::InstallLifecycle<NoSceneLifecycle>();
    w.h.Step();  // the new lifecycle's first refresh
    EXPECT_TRUE(w.h.Logs().Contains("NoSceneLifecycle Hidden because Scene main_menu in black list!"));
    EXPECT_FALSE(w.OnScreen());

    // The scene rule of this lifecycle refuses every scene, so a visible banner after the next
    // refresh can only come from the override.
    banner.OverrideSettings(true, BannerPosition::TopRight);
    EXPECT_TRUE(w.h.Logs().Contains("NoSceneLifecycle Set Behaviour overrides to Visible True pos: TopRight"));
    banner.OnScreenBecameFullyVisible();
    EXPECT_TRUE(w.h.Logs().Contains("NoSceneLifecycle Visible on Scene main_menu with position TopRight"));
    EXPECT_TRUE(w.OnScreen());
    EXPECT_EQ(w.Manager().GetBannerPosition(), BannerPosition::TopRight);
    // The refresh has used up the override, so the counter is back at zero.
    EXPECT_EQ(banner.AllowNextShow(), 0);

    banner.OnScreenBeganToGetDark();
    EXPECT_FALSE(w.OnScreen());
    // Same call as the one that showed the banner above, but with no override left the scene rule
    // decides again and keeps it hidden.
    banner.OnScreenBecameFullyVisible();
    EXPECT_FALSE(w.OnScreen());

    // A position without a visibility: hidden as without override, and the position goes too.
    banner.OverrideSettings(std::nullopt, BannerPosition::TopLeft);
    banner.RefreshForCurrentScene();
    EXPECT_FALSE(w.OnScreen());
    EXPECT_EQ(banner.NextShowPosition(), BannerPosition::Undefined);

    // Installing a lifecycle replaces the previous one, and its first refresh comes with the next
    // frame, so no explicit refresh is needed here.
    AdsManager::InstallLifecycle<SmallBannerAdLifecycle>();
    EXPECT_TRUE(w.OnScreen());  // this one shows on every scene
    // The opposite case: the scene rule would show the banner, and the override hides it.
    AdsManager::smallBannerLifecycle()->OverrideSettings(false, BannerPosition::Undefined);
    AdsManager::RefreshSmallBannerForCurrentScene();
    EXPECT_TRUE(w.h.Logs().Contains("SmallBannerAdLifecycle Hidden because the behavior is overridden for the current one shown!"));
    EXPECT_FALSE(w.OnScreen());
}

TEST(BannerLifecycleTest, AHigherDialogPushesTheBannerAwayUntilItCloses) {
    BannerWorld w;
    // Lets the lifecycle's own first refresh pass, so that the explicit show below is the last
    // decision before the dialog arrives.
    w.h.Step();
    AdsManager::ShowSmallBanner(BannerPosition::BottomCenter);
    ASSERT_TRUE(w.OnScreen());

    Dialog dialog;
    OrderedViewsManager::AddView(&dialog, 10);
    EXPECT_TRUE(dialog.visible);
    EXPECT_FALSE(w.OnScreen());
    EXPECT_TRUE(w.h.Logs().Contains("SmallBannerAdLifecycle Hidden because found view with higher order!"));
    OrderedViewsManager::RemoveView(&dialog);
    // Removing the view is followed by an explicit refresh, after which the banner returns without
    // a new show request.
    OrderedViewsManager::Refresh();
    EXPECT_TRUE(w.OnScreen());

    // Hidden by the API while the dialog is up: it stays hidden after.
    OrderedViewsManager::AddView(&dialog, 10);
    // The request to hide must be remembered although the dialog already keeps the banner off the
    // screen; otherwise closing the dialog would bring it back.
    AdsManager::HideSmallBanner();
    OrderedViewsManager::RemoveView(&dialog);
    OrderedViewsManager::Refresh();
    EXPECT_FALSE(w.OnScreen());

    // A fullscreen ad hides it too.
    AdsManager::ShowSmallBanner(BannerPosition::BottomCenter);
    ASSERT_TRUE(w.OnScreen());
    AdsInterop::setFullscreenAdVisible(true);
    EXPECT_FALSE(w.OnScreen());
    // Clearing the flag is enough to bring the banner back, so the fullscreen ad suspends the show
    // request and does not cancel it.
    AdsInterop::setFullscreenAdVisible(false);
    EXPECT_TRUE(w.OnScreen());
}

TEST(BannerLifecycleTest, RefusalsLeaveTheBannerHidden) {
    {
        SCOPED_TRACE("banner type not enabled");
        BannerWorld w;
        // Only interstitials stay enabled, so the show request is refused even though the banner
        // itself is ready.
        AdsInterop::setEnabledAds(AdTypeFlags::Interstitial);
        AdsManager::ShowSmallBanner(BannerPosition::BottomCenter);
        EXPECT_TRUE(w.h.Logs().Contains("Show banner failed: Banner manager is disabled"));
        EXPECT_TRUE(w.h.Logs().Contains("SmallBannerAdLifecycle Hidden because internal manager is disabled!"));
        EXPECT_FALSE(w.OnScreen());
        EXPECT_FALSE(AdsManager::GetBannerVisible());
    }
    {
        SCOPED_TRACE("desktop");
        BannerWorld w(Engine::RuntimePlatform::LinuxDesktop);
        w.h.Step();
        EXPECT_TRUE(w.h.Logs().Contains("SmallBannerAdLifecycle Hidden because current runtime platform not supported!"));
        EXPECT_FALSE(w.OnScreen());
    }
    {
        SCOPED_TRACE("an older lifecycle refreshes quietly");
        BannerWorld w;
        // Replaces the first lifecycle before any frame has run, so its first refresh must not
        // show a banner on the new one's behalf.
        AdsManager::InstallLifecycle<NoSceneLifecycle>();
        w.h.Step();
        EXPECT_FALSE(w.h.Logs().Contains("SmallBannerAdLifecycle Visible"));
        EXPECT_TRUE(w.h.Logs().Contains("NoSceneLifecycle Hidden because Scene main_menu in black list!"));
        // The hidden banner must leave no entry among the ordered views.
        EXPECT_EQ(OrderedViewsManager::Count(), 0u);
    }
}

}  // namespace
