/*
 * Tests the warning dialog and the wait for an internet connection that uses it. Each Show makes a
 * new dialog and the statics follow the newest one. Closing marks a dialog as disposed at once,
 * while its object stays for about half a second of real time to play its hiding animation. The
 * wait is a stepped routine: Step returns true while it has to go on and false once it is over,
 * and in between it opens and closes the dialog as the network state changes.
 */
#include "framework/views/WarningPanel.h"

#include <filesystem>
#include <vector>

#include "ViewsFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/web/NetworkReachability.h"
#include "framework/services/Language.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/views/OrderedViewsManager.h"
#include "framework/views/NetworkReachabilityHandler.h"
#include "framework/views/WaitAllowInternet.h"

namespace {

using Brenk::WarningPanel;
using L = Brenk::Language;

class WarningPanelTest : public ViewsFixture {
protected:
    // The flag is static and would otherwise carry over into the next test.
    ~WarningPanelTest() override { Brenk::WaitAllowInternet::isUseWiFiOnly = false; }
    void SetLanguage(L lang) { h.GetWorld().Prefs().SetInt("CurrentLanguage", static_cast<int>(lang)); }
    // Needs a dialog made from the template, since the text component is used without a null
    // check.
    static std::string Message(WarningPanel& p) { return p.warning_text.Get()->GetText(); }
};

TEST_F(WarningPanelTest, EachShowMakesANewDialogAndHideClosesTheNewest) {
    // Held as a reference that can be asked whether its object still exists, because the dialog is
    // destroyed later in the test.
    auto first = WarningPanel::Show("one", false, true).SelfRef<WarningPanel>();
    auto second = WarningPanel::Show("two", false, true).SelfRef<WarningPanel>();
    ASSERT_TRUE(first.Alive() && second.Alive());
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(WarningPanel::Current(), second.Get());
    EXPECT_TRUE(WarningPanel::IsShown());
    EXPECT_FALSE(first.Get()->IsEmptyTemplate());
    EXPECT_EQ(Message(*first.Get()), "one");

    WarningPanel::Hide();
    // The older dialog is still open but does not move up to become the current one.
    EXPECT_FALSE(WarningPanel::IsShown());
    EXPECT_TRUE(second.Get()->IsDisposed());
    h.Step(2);  // one transition a frame: "Show", then "Hide"
    EXPECT_EQ(second.Get()->animator.Get()->CurrentStateName(), "Hiding");
    h.StepSeconds(0.6f);
    EXPECT_FALSE(second.Alive());
    EXPECT_TRUE(first.Alive());  // the older dialog stays and keeps working
}

// The close counts real time: it happens while the game is paused and across a scene load.
TEST_F(WarningPanelTest, AClosingDialogGoesHalfASecondLaterInRealTimeAcrossSceneLoads) {
    auto& world = h.GetWorld();
    for (const char* name : {"A", "B"}) world.Scenes().RegisterScene(name, [](Engine::World&, Engine::Scene&) {});
    ASSERT_TRUE(world.Boot("A"));
    auto panel = WarningPanel::Show("bye", true, false).SelfRef<WarningPanel>();
    world.SetTimeScale(0.0f);
    panel.Get()->HideMessage(2.0f);
    // The delay of 2 s is tested from both sides: still open at 1.9 s, closed at 2.1 s, with game
    // time standing still.
    h.StepSeconds(1.9f);
    EXPECT_FALSE(panel.Get()->IsDisposed());
    h.StepSeconds(0.2f);
    EXPECT_TRUE(panel.Get()->IsDisposed());
    world.Scenes().LoadScene("B");
    h.Step();
    // The scene change fell into the closing half second and must not take the dialog with it.
    EXPECT_TRUE(panel.Alive());
    h.StepSeconds(0.5f);
    EXPECT_FALSE(panel.Alive());
}

TEST_F(WarningPanelTest, TryLaterKeepsTheCurrentDialog) {
    auto& shown = WarningPanel::Show("busy", false, true);
    // While a dialog is current, it is returned as it is with its own message. After Hide, the
    // same call makes a new one with the standard text.
    auto& again = WarningPanel::ShowWarningTryLater(false, true);
    EXPECT_EQ(&again, &shown);
    EXPECT_EQ(Message(again), "busy");
    WarningPanel::Hide();
    EXPECT_EQ(Message(WarningPanel::ShowWarningTryLater(false, true)), "Oh, something broken. Please try again later.");
}

TEST_F(WarningPanelTest, CancelTwiceRunsTheActionTwiceAndClosesOnce) {
    int cancels = 0, accepts = 0;
    auto& panel = WarningPanel::Show("?", true, true);
    // Actions add up rather than replace each other, so one press runs both. The true asks for the
    // dialog to close on that press.
    panel.OnCancel([&] { ++cancels; }, true).OnCancel([&] { ++cancels; }, true);
    panel.OnAccept([&] { ++accepts; }, true).OnAccept([&] { ++accepts; }, true);
    auto ref = panel.SelfRef<WarningPanel>();
    panel.cancel_button.Get()->Press();
    EXPECT_EQ(cancels, 2);
    EXPECT_TRUE(ref.Get()->IsDisposed());
    // The closed dialog still exists for its half second, so its buttons can be pressed and their
    // actions still run.
    ref.Get()->accept_button.Get()->Press();  // a second close does nothing
    EXPECT_EQ(accepts, 2);
    h.StepSeconds(0.6f);
    EXPECT_FALSE(ref.Alive());
}

TEST_F(WarningPanelTest, ServiceTextsFollowTheLanguage) {
    struct Case {
        L lang;
        const char* pleaseWait;
        const char* network;
    };
    // Missing translations fall back to English text by text, not by language: Greek expects
    // English for both, Arabic only for the network text.
    const std::vector<Case> cases = {
        {L::Portuguese, "Por favor aguarde", "Waiting for network connection"},
        {L::Greek, "Please wait", "Waiting for network connection"},
        {L::Russian, "Пожалуйста, подождите", "Ожидание сетевого подключения"},
        {L::Arabic, "ارجوك انتظر", "Waiting for network connection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Brenk::LanguageName(c.lang)));
        // Set before the dialog is made, since each new dialog takes its text from the language
        // current at that moment.
        SetLanguage(c.lang);
        auto& wait = WarningPanel::ShowPleaseWait(true, false);
        EXPECT_EQ(Message(wait), c.pleaseWait);
        EXPECT_TRUE(wait.EndlessProgress());
        EXPECT_EQ(Brenk::WaitAllowInternet::LangTextWaitNetworcConnection(), c.network);
    }
    SetLanguage(L::Russian);
    auto& update = WarningPanel::ShowUpdateApplication();
    EXPECT_EQ(update.tigle_text.Get()->GetText(), "Вышло важное обновление!");
    EXPECT_EQ(Message(update), "Пожалуйста, обновите игру!");
}

TEST_F(WarningPanelTest, ProgressStopsTheEndlessIndicator) {
    auto& panel = WarningPanel::Show("", false, false).SetEndlessProgress(true);
    h.Step(3);
    panel.SetProgress(0.4f);
    // Gives an endless indicator that was still running the chance to overwrite the 0.4.
    h.Step(2);
    EXPECT_FALSE(panel.EndlessProgress());
    EXPECT_FLOAT_EQ(panel.process_indicator.Get()->FillAmount(), 0.4f);
    panel.HideProgressIndicator();
    EXPECT_FALSE(panel.process_indicator.Get()->GetGameObject().ActiveSelf());
}

TEST_F(WarningPanelTest, ABackgroundClickRunsItsActionsAndClosesWhenAsked) {
    int clicks = 0;
    auto& panel = WarningPanel::ShowPleaseWait(true, false);
    panel.OnFadeClick([&] { ++clicks; }, true);
    Engine::PointerEventData data;
    // The press landed on the dialog's own object, which is what counts as a click on the
    // background. In the picture test the press lands on the picture instead and runs the accept
    // action.
    data.rawPointerPress = panel.GetGameObject().SelfRef();
    panel.OnPointerClick(data);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(panel.IsDisposed());
}

TEST_F(WarningPanelTest, NoConnectionShowsTheBlinkingPictureWhichPressesAccept) {
    int accepts = 0;
    auto& panel = WarningPanel::ShowNoConnection(true, false).OnAccept([&] { ++accepts; }, false);
    auto* picture = panel.image.Get();
    ASSERT_NE(picture->GetSprite(), nullptr);
    EXPECT_TRUE(picture->GetGameObject().ActiveSelf());
    h.StepSeconds(0.5f);
    // The blinking changes the alpha of the picture, so after half a second it is below full.
    EXPECT_LT(picture->GetColor().a, 1.0f);
    Engine::PointerEventData data;
    data.rawPointerPress = picture->GetGameObject().SelfRef();
    panel.OnPointerClick(data);
    EXPECT_EQ(accepts, 1);
}

TEST_F(WarningPanelTest, AnOrderedDialogFollowsItsVisibility) {
    auto& panel = WarningPanel::Show("ordered", false, true);
    int order = -1;
    EXPECT_TRUE(Brenk::OrderedViewsManager::OrderOf(&panel, order));
    // Called directly here in place of the manager. Hiding a dialog this way does not close it: it
    // comes back and is still the current one.
    panel.OnVisibilityChanged(false);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    panel.OnVisibilityChanged(true);
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_EQ(WarningPanel::Current(), &panel);
    // Destroyed without being hidden first, and it still has to leave the manager's list.
    h.GetWorld().DestroyImmediate(panel.GetGameObject());
    EXPECT_EQ(Brenk::OrderedViewsManager::Count(), 0u);
}

TEST_F(WarningPanelTest, AMissingTemplateGivesAPlaceholderThatAcceptsEverything) {
    std::filesystem::remove(h.GetPaths().resources / "WarningPanel.template.json");
    auto& panel = WarningPanel::Show("x", false, true).SetTitle("t").SetToggle("on", {}, true).OnAccept({}, true);
    EXPECT_TRUE(panel.IsEmptyTemplate());
    EXPECT_TRUE(h.Logs().Contains("Prefab not found to path WarningPanel", Engine::LogLevel::Warning));
    bool value = true;
    // The placeholder drops the toggle it was given, so there is no value to hand out even though
    // it was set to on.
    EXPECT_FALSE(panel.TryGetToggleValue(value));
    auto ref = panel.SelfRef<WarningPanel>();
    panel.HideMessage();
    // A placeholder has no hiding animation to wait for and is gone after one frame.
    h.Step();
    EXPECT_FALSE(ref.Alive());
}

class WaitAllowInternetTest : public WarningPanelTest {
protected:
    // The member is already constructed when this body runs, so the platform gets a pointer to a
    // live object.
    WaitAllowInternetTest() { Brenk::FrameworkPlatform::Set(nullptr, &network); }
    Engine::NetworkReachability network;
};

TEST_F(WaitAllowInternetTest, MobileDataWithoutWifiOnlyEndsAtOnce) {
    network.Set(Engine::NetworkState::CarrierDataNetwork);
    Brenk::WaitAllowInternet wait;
    // False means the wait is over on its first step: mobile data is good enough while the Wi-Fi
    // switch is off.
    EXPECT_FALSE(wait.Step());
    EXPECT_FALSE(WarningPanel::IsShown());
}

TEST_F(WaitAllowInternetTest, OfflineShowsTheWaitingDialogUntilWifiComes) {
    network.Set(Engine::NetworkState::NotReachable);
    Brenk::WaitAllowInternet wait;
    EXPECT_TRUE(wait.Step());  // the state is new: the dialog comes with the next step
    EXPECT_FALSE(WarningPanel::IsShown());
    EXPECT_TRUE(wait.Step());
    auto* panel = WarningPanel::Current();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Message(*panel), "Waiting for network connection");
    EXPECT_TRUE(panel->EndlessProgress());
    EXPECT_TRUE(wait.Step());
    network.Set(Engine::NetworkState::LocalAreaNetwork);
    EXPECT_FALSE(wait.Step());
    // The pointer can still be used because no world frame has run since the close, so the dialog
    // has not been destroyed yet.
    EXPECT_TRUE(panel->IsDisposed());
}

TEST_F(WaitAllowInternetTest, WifiOnlyOnMobileDataAsksAndCancelEndsTheWait) {
    Brenk::WaitAllowInternet::isUseWiFiOnly = true;
    network.Set(Engine::NetworkState::CarrierDataNetwork);
    Brenk::WaitAllowInternet wait;
    EXPECT_TRUE(wait.Step());
    EXPECT_TRUE(wait.Step());
    auto* panel = WarningPanel::Current();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Message(*panel), "Recommended to use WiFi only");
    EXPECT_EQ(panel->toggle_text.Get()->GetText(), "Using WiFi only");
    // Cancelling gives up the Wi-Fi restriction itself. Mobile data is then enough, and the next
    // step ends the wait.
    panel->cancel_button.Get()->Press();
    EXPECT_FALSE(Brenk::WaitAllowInternet::isUseWiFiOnly);
    EXPECT_FALSE(wait.Step());
}

TEST_F(WaitAllowInternetTest, AWaitNoLongerWantedEnds) {
    network.Set(Engine::NetworkState::NotReachable);
    bool wanted = true;
    Brenk::WaitAllowInternet wait([&] { return wanted; }, {});
    EXPECT_TRUE(wait.Step());
    EXPECT_TRUE(wait.Step());
    wanted = false;
    // The network is still unreachable, so it is the caller's test that ends the wait, and the
    // dialog has to close with it.
    EXPECT_FALSE(wait.Step());
    EXPECT_FALSE(WarningPanel::IsShown());
}

// The older front still drives the same wait: its Wi-Fi switch is the wait's, and its waits
// keep their tests.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
TEST_F(WaitAllowInternetTest, TheOlderFrontForwardsToTheWait) {
    // The older switch hands out a reference, so assigning through it must change the flag of the
    // wait itself.
    Brenk::NetworkReachabilityHandler::isUseWiFiOnly() = true;
    EXPECT_TRUE(Brenk::WaitAllowInternet::isUseWiFiOnly);
    network.Set(Engine::NetworkState::CarrierDataNetwork);
    auto asks = Brenk::NetworkReachabilityHandler::WaitAllowLoading();
    EXPECT_TRUE(asks->Step());
    bool wanted = true;
    // The second test stays false throughout, so the end below can come only from the first one.
    auto stops = Brenk::NetworkReachabilityHandler::WaitAllowLoading([&] { return wanted; }, [] { return false; });
    EXPECT_TRUE(stops->Step());
    wanted = false;
    EXPECT_FALSE(stops->Step());
    EXPECT_EQ(Brenk::NetworkReachabilityHandler::LangTextWaitNetworcConnection(), "Waiting for network connection");
}
#pragma GCC diagnostic pop

}  // namespace
