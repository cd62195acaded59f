// The game's banner rules on a phone: no scene shows it by itself, the curtain's
// controller shows it when the curtain opens unless a hide controller is
// enabled, and hides it when the curtain closes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/ads/AdsStandIn.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Paths.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiComponents.h"
#include "framework/services/StaticState.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/HideSmallBannerController.h"
#include "game/shell/ShellComponents.h"
#include "game/shell/SmallBannerLifecycle.h"
#include "services/adsfacade/AdsManager.h"

using Brenk::AdsManager;
using QuenbyKids::Molari::UI::Views::CurtainPanelView;

namespace {

struct Fresh {
    Fresh() { Brenk::StaticState::ResetAll(); }
};

Engine::Testing::HarnessOptions Android() { return Engine::Testing::HarnessOptions::On(Engine::RuntimePlatform::Android); }

class BannerControllersTest : public ::testing::Test, private Fresh {
protected:
    BannerControllersTest() : harness(Android()), sdk({.world = &harness.GetWorld()}) {
        std::filesystem::copy(GAME_RESOURCES, harness.GetPaths().resources, std::filesystem::copy_options::recursive);
        QuenbyKids::Molari::Core::RegisterShellComponents(components);
        Engine::RegisterUiComponents(components);
        Engine::RegisterAnimationComponents(components);
        Engine::RegisterAnimationRecords(records);
        content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
        auto& scenes = harness.GetWorld().Scenes();
        scenes.SetActiveScene(scenes.CreateScene("main_menu"));
        sdk.Settings().debugMode = true;
        // The SDK is set before CreateManager, and Manager(0) is asked for only after it.
        AdsManager::SetSdk(&sdk);
        Brenk::ADS::SmallBannerLifecycle::StaticAwake();
        AdsManager::CreateManager();
        // With a banner ready to show, a hidden one in these tests is the result of the banner
        // rules and not of a missing ad.
        sdk.Manager(0).SetReady(Engine::AdKind::Banner, true);
        harness.Step();
    }
    ~BannerControllersTest() override { Brenk::StaticState::ResetAll(); }

    // Gives null when the template cannot be loaded or has no CurtainPanelView, which the test
    // asserts before using it.
    CurtainPanelView* MakeCurtain() {
        const auto curtain = content->Load<Engine::ObjectTemplate>("TransitionCurtain");
        return curtain ? content->Instantiate(*curtain)->GetComponent<CurtainPanelView>() : nullptr;
    }
    HideSmallBannerController& AddHide() {
        return harness.GetWorld().CreateObject("HideBanner").AddComponent<HideSmallBannerController>();
    }
    // Runs one frame before reading the state, so each check also moves the world on by a frame.
    bool OnScreen() {
        harness.Step();
        return sdk.Manager(0).IsBannerVisible();
    }

    Engine::Testing::Harness harness;
    Engine::AdsStandIn sdk;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;
};

// The banner is first shown by a direct call, which proves that it can appear. The refresh then
// has to hide it again.
TEST_F(BannerControllersTest, EverySceneRefreshHidesTheBanner) {
    EXPECT_TRUE(harness.Logs().Contains("SmallBannerLifecycle Hidden because Scene main_menu in black list!"));
    EXPECT_FALSE(OnScreen());
    AdsManager::ShowSmallBanner(Engine::BannerPosition::BottomCenter);
    ASSERT_TRUE(OnScreen());
    AdsManager::smallBannerLifecycle()->OnScreenBecameFullyVisible();
    EXPECT_FALSE(OnScreen());
}

TEST_F(BannerControllersTest, TheCurtainShowsAndHidesItUnlessAHideControllerIsEnabled) {
    CurtainPanelView* curtain = MakeCurtain();
    ASSERT_NE(curtain, nullptr);
    harness.Step();

    curtain->OnOpen();
    EXPECT_TRUE(OnScreen());
    curtain->OnClosed();
    EXPECT_FALSE(OnScreen());

    HideSmallBannerController& first = AddHide();
    HideSmallBannerController& second = AddHide();
    // The controllers are counted, not just noted as present. With 2 enabled the curtain shows
    // nothing, after the first is disabled 1 still blocks it, and only at 0 does opening the
    // curtain show the banner.
    EXPECT_EQ(HideSmallBannerController::CountOfHideController(), 2);
    curtain->OnOpen();
    EXPECT_FALSE(OnScreen());
    first.SetEnabled(false);
    curtain->OnOpen();
    EXPECT_FALSE(OnScreen());
    second.SetEnabled(false);
    EXPECT_EQ(HideSmallBannerController::CountOfHideController(), 0);
    curtain->OnOpen();
    EXPECT_TRUE(OnScreen());

    // The controller going away takes the banner with it.
    curtain->GetGameObject().SetActive(false);
    EXPECT_FALSE(OnScreen());
}

}  // namespace
