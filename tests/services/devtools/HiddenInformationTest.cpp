/*
 * Walks the route into the developer window and back out: taps on the title replace the "menu"
 * scene with "HiddenInfo", which shows the access window, and the right code replaces that with
 * the real window. The static accessors CurrentAccessWindow and CurrentWindow tell which stage has
 * been reached. Scene changes and window building take frames, so the tests step the harness after
 * an action before they look at the result. Each test builds its own DevtoolsWorld, whose code is
 * "4821".
 */
#include <gtest/gtest.h>

#include "DevtoolsWorld.h"
#include "engine/ads/IAdsSdk.h"
#include "engine/ui/InputField.h"
#include "services/devtools/AccessWindow.h"
#include "services/devtools/HiddenWindow.h"

namespace {

using Brenk::HiddenInformation;
using DevtoolsTest::DevtoolsWorld;

TEST(HiddenInformationTest, SixTapsWithinEightSecondsOpenTheAccessWindow) {
    struct Case {
        const char* name;
        int taps;
        float gap;
        bool active;
        bool opens;
    };
    // Six taps have five gaps between them: 5 x 1.5 = 7.5 s stays inside the eight seconds, 5 x
    // 1.7 = 8.5 s does not. The inactive case uses twice the needed taps to show that the flag,
    // not the count, stops it.
    for (const Case& c : {Case{"five quick taps", 5, 0.1f, true, false}, Case{"six within 8 s", 6, 1.5f, true, true},
                          Case{"sixth after 8 s", 6, 1.7f, true, false}, Case{"inactive", 12, 0.1f, false, false}}) {
        // A fresh world for each case keeps taps counted in one from carrying over into the next.
        DevtoolsWorld w;
        w.Title()->active = c.active;
        w.Tap(c.taps, c.gap);
        EXPECT_EQ(w.ActiveScene(), c.opens ? "HiddenInfo" : "menu") << c.name;
        EXPECT_EQ(HiddenInformation::CurrentAccessWindow() != nullptr, c.opens) << c.name;
    }
}

TEST(HiddenInformationTest, ASixthTapAfterTheSeriesEndsCountsAsTheFirstOfANewOne) {
    DevtoolsWorld w;
    // Tap waits only between taps, so five taps take four gaps.
    w.Tap(5, 1.0f);  // 4 s in
    // The eight seconds run from the first tap, not from the latest one: 4 + 4.5 = 8.5 s.
    w.h.StepSeconds(4.5f);  // the series' 8 s are over: the count was cleared
    w.Tap(1);
    EXPECT_EQ(w.Title()->clicksInRow, 1);
    // The single tap above already counts as one, so five more complete a series of six.
    w.Tap(5, 0.1f);
    EXPECT_EQ(w.ActiveScene(), "HiddenInfo");
}

TEST(HiddenInformationTest, OpeningDropsTheTappedSceneHidesTheBannerAndBuildsTheAccessWindow) {
    DevtoolsWorld w;
    w.Tap(6);
    EXPECT_EQ(w.World().Scenes().GetSceneByName("menu"), nullptr);
    // The title lives in "menu", so it goes away with the scene; a pointer to it must not be kept
    // across the opening.
    EXPECT_EQ(w.Title(), nullptr);
    ASSERT_NE(w.World().FindObject("AccessWindow"), nullptr);
    // The lifecycle would show the banner on any scene: the override keeps it off over the access window.
    w.h.StepSeconds(1.0f);
    auto* lifecycle = Brenk::AdsManager::smallBannerLifecycle();
    EXPECT_FALSE(lifecycle->IsVisible());
    // isOpened speaks of the window behind the code, so it stays false while the access window is
    // up.
    EXPECT_FALSE(HiddenInformation::isOpened());
}

TEST(HiddenInformationTest, AWrongCodeChangesNothingAndCancelReturnsToTheTappedScene) {
    DevtoolsWorld w;
    w.Tap(6);
    HiddenInformation::AccessWindow* access = HiddenInformation::CurrentAccessWindow();
    ASSERT_NE(access, nullptr);
    access->passwordInput()->SetText("1234");
    // Called without an argument, the check takes the code from the input field.
    access->CheckValidPassword();
    w.h.Step();
    // The rejected text stays in the field, and the access window stays open for another try.
    EXPECT_EQ(access->passwordInput()->GetText(), "1234");
    EXPECT_EQ(HiddenInformation::CurrentWindow(), nullptr);
    EXPECT_NE(w.World().FindObject("AccessWindow"), nullptr);

    // This is the cancel path: it loads the scene the taps came from and drops "HiddenInfo", so a
    // new title object exists afterwards.
    access->LoadFirstScene();
    w.h.Step();
    EXPECT_EQ(w.ActiveScene(), "menu");
    EXPECT_EQ(w.World().Scenes().GetSceneByName("HiddenInfo"), nullptr);
    EXPECT_NE(w.Title(), nullptr);
}

TEST(HiddenInformationTest, TheRightCodeByEnterOrByLeavingTheFieldOpensTheWindow) {
    // Both ways of ending the edit must lead to the same window, so the checks below are shared.
    for (bool byLeaving : {false, true}) {
        DevtoolsWorld w;
        w.Tap(6);
        HiddenInformation::AccessWindow* access = HiddenInformation::CurrentAccessWindow();
        ASSERT_NE(access, nullptr);
        if (byLeaving) {
            access->passwordInput()->SetText("4821");
            access->CheckValidPassword("4821");  // what the field's end of edit passes
        } else {
            access->passwordInput()->SetText("4821");
            access->CheckValidPassword();
        }
        w.h.Step(3);
        HiddenInformation::HiddenWindow* window = HiddenInformation::CurrentWindow();
        ASSERT_NE(window, nullptr) << byLeaving;
        EXPECT_TRUE(window->built());
        EXPECT_TRUE(HiddenInformation::isOpened());
        EXPECT_EQ(w.World().FindObject("AccessWindow"), nullptr);
        // The name of the tapped scene is remembered, because the scene itself was unloaded when
        // the access window opened.
        EXPECT_EQ(window->backToSceneName(), "menu");
        // The access window's override is cleared once the window opens.
        EXPECT_EQ(Brenk::AdsManager::smallBannerLifecycle()->AllowNextShow(), 0);
    }
}

TEST(HiddenInformationTest, CloseRestoresTheIntervalAndRefreshesTheBannerASecondLater) {
    DevtoolsWorld w;
    // Set before the window opens, so that there is a value other than zero to put back on
    // closing.
    w.sdk.Settings().interstitialIntervalSeconds = 45.0f;
    w.Tap(6);
    HiddenInformation::CurrentAccessWindow()->CheckValidPassword("4821");
    w.h.Step(3);
    HiddenInformation::HiddenWindow* window = HiddenInformation::CurrentWindow();
    ASSERT_TRUE(window != nullptr && window->built());
    // The interval is zero while the window is open, so interstitials can be tried without
    // waiting.
    EXPECT_EQ(w.sdk.Settings().interstitialIntervalSeconds, 0.0f);

    w.h.StepSeconds(0.5f);
    // Drops the questions asked while the window was opening; only those from the closing matter
    // here.
    w.asked.clear();
    window->CloseWindow();
    w.h.Step();
    EXPECT_EQ(w.sdk.Settings().interstitialIntervalSeconds, 45.0f);
    EXPECT_EQ(w.ActiveScene(), "menu");
    EXPECT_EQ(w.World().FindObject("HiddenInfo"), nullptr);
    // The fade and the scene change may ask too; the refresh one second later asks about "menu" again.
    w.asked.clear();
    // 0.8 s is still short of the delay of one second, and the further 0.4 s brings it to 1.2 s,
    // past it. The pair pins the refresh between the two moments.
    w.h.StepSeconds(0.8f);
    EXPECT_TRUE(std::find(w.asked.begin(), w.asked.end(), "menu") == w.asked.end());
    w.h.StepSeconds(0.4f);
    EXPECT_TRUE(std::find(w.asked.begin(), w.asked.end(), "menu") != w.asked.end());
}

TEST(HiddenInformationTest, OpeningTwiceBuildsAFreshWindow) {
    DevtoolsWorld w;
    w.Tap(6);
    HiddenInformation::CurrentAccessWindow()->CheckValidPassword("4821");
    w.h.Step(3);
    HiddenInformation::HiddenWindow* first = HiddenInformation::CurrentWindow();
    first->CloseWindow();
    w.h.Step();
    // The title tapped here belongs to the reloaded "menu" scene, which starts its own count of
    // taps.
    w.Tap(6);
    HiddenInformation::CurrentAccessWindow()->CheckValidPassword("4821");
    w.h.Step(3);
    HiddenInformation::HiddenWindow* second = HiddenInformation::CurrentWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The second window must have been built in full, with content of its own, rather than left as
    // an empty shell.
    EXPECT_TRUE(second->built());
    EXPECT_NE(second->mainContent(), nullptr);
}

}  // namespace
