#include <gtest/gtest.h>

#include "DevtoolsWorld.h"
#include "engine/ads/IAdsSdk.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/scenes/SceneOfferBase.h"
#include "services/devtools/AccessWindow.h"
#include "services/devtools/HiddenWindow.h"
#include "services/devtools/TestHelper.h"

namespace {

using Brenk::HiddenInformation;
using Engine::AdKind;
using Engine::BannerPosition;

// A DevtoolsWorld with the window already open. The pointer comes from CurrentWindow and is null
// if the opening failed, so tests assert it before use.
struct OpenWindow : DevtoolsTest::DevtoolsWorld {
    OpenWindow() {
        Tap(6);
        HiddenInformation::CurrentAccessWindow()->CheckValidPassword("4821");
        h.Step(3);
        window = HiddenInformation::CurrentWindow();
    }
    std::string Line(Engine::Text* text) { return text != nullptr ? text->GetText() : std::string("<none>"); }
    // The window's own SDK manager (the facade's is the first).
    Engine::AdsStandInManager& Own() { return sdk.Manager(sdk.ManagerCount() - 1); }
    HiddenInformation::HiddenWindow* window = nullptr;
};

// An offer whose answers are set by the test: an empty scene list makes it report itself as empty,
// and the same interval is given for whatever scene is asked about.
class FakeRateMe final : public Brenk::SceneOfferBase {
public:
    FakeRateMe(std::vector<std::string> scenes, float interval) : scenes_(std::move(scenes)), interval_(interval) {}
    bool IsEmpty() override { return scenes_.empty(); }
    int priority() override { return 0; }
    std::vector<std::string> ScenesList() override { return scenes_; }
    std::string OfferScene() override { return "RateMeScene"; }
    float Interval(const std::string&) override { return interval_; }

private:
    std::vector<std::string> scenes_;
    float interval_;
};

TEST(HiddenWindowTest, InfoTextNamesTheFrameworkAdsSettingsAndTheRatingOffer) {
    DevtoolsTest::DevtoolsWorld w;
    w.sdk.Settings().interstitialIntervalSeconds = 30.0f;
    // A null factory stands for an offer type that does not exist, which gives the "not defined"
    // line below.
    HiddenInformation::HiddenWindow::RegisterOfferType("RateMePlugin.RateMeOffer", nullptr);
    // The text is built by a static method, so a plain DevtoolsWorld without an open window is
    // enough.
    const std::string text = HiddenInformation::HiddenWindow::BuildInfoText();
    EXPECT_NE(text.find("</b> Prototype: <b>7.5.0</b> AdsStandIn: <b>1.0</b>\nCore: "), std::string::npos) << text;
    EXPECT_NE(text.find("\nAudience:<b>Children</b>|Inter delay:<b>30</b>|Banner refresh:<b>60</b>|LoadMode:<b>Auto</b>|Consent:<b>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nRate Me is <b>not defined!</b>"), std::string::npos) << text;

    struct Case {
        std::vector<std::string> scenes;
        float interval;
        const char* expected;
    };
    // No scenes reads as disabled, the largest float reads as once per session, and other
    // intervals are printed in seconds, so 65.0 becomes "65".
    for (const Case& c : {Case{{}, 10.0f, "\nRate Me is <b>disabled!</b>"},
                          Case{{"main_menu", "test"}, std::numeric_limits<float>::max(),
                               "\nRate Me after: <b>main_menu test </b>scenes. <b>Once per session</b>"},
                          Case{{"runner"}, 65.0f, "\nRate Me after: <b>runner </b>scenes. With interval: <b>65</b> sec"}}) {
        // The factory holds its own copy of the case, since the registration lasts beyond this
        // turn of the loop.
        HiddenInformation::HiddenWindow::RegisterOfferType("RateMePlugin.RateMeOffer", [c] {
            return std::unique_ptr<Brenk::SceneOfferBase>(new FakeRateMe(c.scenes, c.interval));
        });
        std::string sb;
        HiddenInformation::HiddenWindow::AddSceneOffersInfo(sb);
        EXPECT_EQ(sb, c.expected);
    }
    // A factory that throws must read the same as a missing type; the exception may not reach the
    // caller.
    HiddenInformation::HiddenWindow::RegisterOfferType("RateMePlugin.RateMeOffer", [] () -> std::unique_ptr<Brenk::SceneOfferBase> {
        throw std::runtime_error("no such type");
    });
    std::string failed;
    HiddenInformation::HiddenWindow::AddSceneOffersInfo(failed);
    EXPECT_EQ(failed, "\nRate Me is <b>not defined!</b>");
    // Clears the static registration, so that later tests do not meet the throwing factory.
    HiddenInformation::HiddenWindow::RegisterOfferType("RateMePlugin.RateMeOffer", nullptr);
}

TEST(HiddenWindowTest, AdStateLinesStartUnknownAndFollowTheSdkManager) {
    OpenWindow w;
    ASSERT_NE(w.window, nullptr);
    ASSERT_NE(w.window->adManager(), nullptr);
    // The spelling "laod" is part of the expected text; a change to it must be made on both sides.
    EXPECT_EQ(w.Line(w.window->currentAdInfo(AdKind::Interstitial)), "Interstitial Ad laod error: unknown");
    EXPECT_EQ(w.Line(w.window->currentAdInfo(AdKind::Banner)), "Banner Ad laod error: unknown");
    EXPECT_EQ(w.Line(w.window->lastAdInfo(AdKind::Interstitial)), "Last Interstitial information not found");
    EXPECT_EQ(w.Line(w.window->lastAdInfo(AdKind::Rewarded)), "Last Rewarded: ");

    w.Own().SetReady(AdKind::Interstitial, true);
    // The reason given to the failed load is what replaces "unknown" in the line.
    w.Own().FailLoad(AdKind::Rewarded, "no fill");
    w.h.Step(2);
    EXPECT_EQ(w.Line(w.window->currentAdInfo(AdKind::Interstitial)), "Interstitial Ad: Ready");
    EXPECT_EQ(w.Line(w.window->currentAdInfo(AdKind::Rewarded)), "Rewarded Ad laod error: no fill");
}

TEST(HiddenWindowTest, RewardedStateLineTellsCompletionAndShowingAgainClearsIt) {
    OpenWindow w;
    ASSERT_NE(w.window, nullptr);
    auto& own = w.Own();
    own.SetReady(AdKind::Rewarded, true);
    w.h.Step(2);
    own.Show(AdKind::Rewarded);
    w.h.Step(2);
    EXPECT_EQ(w.Line(w.window->currentAdState(AdKind::Rewarded)), "Rewarded Ad: Visible");
    // Completion arrives before the close, and the final line is read only after it, so the window
    // has to remember the completion until then.
    own.Complete();
    w.h.Step(2);
    own.Close();
    w.h.Step(2);
    EXPECT_EQ(w.Line(w.window->currentAdState(AdKind::Rewarded)), "Rewarded Ad: Impression and Completed");

    own.SetReady(AdKind::Rewarded, true);
    w.h.Step(2);
    own.Show(AdKind::Rewarded);
    w.h.Step(2);
    // Showing again resets the completion flag. Without the reset the second ad, closed without
    // completing, would still read "Impression and Completed".
    EXPECT_FALSE(w.window->adListener(AdKind::Rewarded)->completeCalled());
    own.Close();
    w.h.Step(2);
    EXPECT_EQ(w.Line(w.window->currentAdState(AdKind::Rewarded)), "Rewarded Ad: Successful Impression");
}

TEST(HiddenWindowTest, BotTopMovesTheBannerToTheOppositeEdgeAndTheScrollViewAway) {
    OpenWindow w;
    ASSERT_NE(w.window, nullptr);
    // The facade's manager has to exist before its banner position can be set and moved.
    Brenk::AdsManager::CreateManager();
    w.h.Step(2);
    Brenk::AdsManager::SetBannerPosition(BannerPosition::BottomCenter);
    // True asks for the bottom edge and false for the top.
    w.window->MoveBannerTopBot(true);  // already at the bottom: nothing
    EXPECT_EQ(Brenk::AdsManager::GetAdPos(), BannerPosition::BottomCenter);
    w.window->MoveBannerTopBot(false);
    EXPECT_EQ(Brenk::AdsManager::GetAdPos(), BannerPosition::TopCenter);
    Engine::Transform& view = w.window->mainScrollView()->GetTransform();
    // With the banner on top the view spans 0 to 0.83 of the height, which leaves the upper 17 %
    // free. With the banner at the bottom the lower anchor rises to 0.17 instead.
    EXPECT_EQ(view.AnchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(view.AnchorMax().y, 0.83f);
    w.window->MoveBannerTopBot(true);
    EXPECT_EQ(Brenk::AdsManager::GetAdPos(), BannerPosition::BottomCenter);
    EXPECT_FLOAT_EQ(view.AnchorMin().y, 0.17f);
}

TEST(HiddenWindowTest, TestHelperToggleAddsAndRemovesTheOverlayOnTheServiceContainer) {
    OpenWindow w;
    ASSERT_NE(w.window, nullptr);
    w.window->ToggleTestHelper(true);
    w.h.Step();
    auto* helper = w.World().FindObjectOfType<HiddenInformation::TestHelper>();
    ASSERT_NE(helper, nullptr);
    // The overlay sits on the service container rather than on the window's objects, which is why
    // closing the window leaves it running.
    EXPECT_EQ(helper->GetGameObject().Name(), "ServiceContainer");
    // It outlives the window.
    w.window->CloseWindow();
    w.h.Step();
    EXPECT_NE(w.World().FindObjectOfType<HiddenInformation::TestHelper>(), nullptr);
    // A second window, built directly and never opened through the taps, must be able to remove an
    // overlay it did not add, so the toggle has to look it up instead of relying on a member.
    Brenk::HiddenInformation::HiddenWindow again("menu", HiddenInformation::HiddenWindow::CreateCanvas());
    again.ToggleTestHelper(false);
    w.h.Step();
    EXPECT_EQ(w.World().FindObjectOfType<HiddenInformation::TestHelper>(), nullptr);
}

TEST(HiddenWindowTest, ARowHandlerThatThrowsIsLoggedAndTheBuildGoesOn) {
    DevtoolsTest::DevtoolsWorld w;
    int called = 0;
    // The rows are registered before the taps because the handlers run while the window is being
    // built.
    HiddenInformation::AddOnCreateGUI([&called](Engine::GameObject&) { ++called; });
    HiddenInformation::AddOnCreateGUI([](Engine::GameObject&) { throw std::runtime_error("row failed"); });
    w.Tap(6);
    HiddenInformation::CurrentAccessWindow()->CheckValidPassword("4821");
    w.h.Step(3);
    ASSERT_NE(HiddenInformation::CurrentWindow(), nullptr);
    EXPECT_TRUE(HiddenInformation::CurrentWindow()->built());
    // One build calls the handler exactly once, whatever the other handler does.
    EXPECT_EQ(called, 1);
    // The exception is caught for each row and logged with its text, and the window still reports
    // itself as built.
    EXPECT_TRUE(w.h.Logs().Contains("row failed", Engine::LogLevel::Exception));
}

}  // namespace
