/*
 * Checks the on-screen test overlay: its error log, system information, time-scale slider, buttons
 * and count of shown ads. The Overlay fixture adds the helper to the service container and draws
 * it through the ImmediateGuiHost into a recording GUI. A test queues a button press or slider
 * move, draws, and then looks up the recorded controls. Messages reach the log either by a direct
 * HandleLog call or through the engine's own log.
 */
#include <gtest/gtest.h>

#include "../adsfacade/AdsTestWorld.h"
#include "engine/devtools/ImmediateGuiHost.h"
#include "engine/devtools/RecordingImmediateGui.h"
#include "engine/ui/EventSystem.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/AudioStreamContainer.h"
#include "framework/services/ServiceContainer.h"
#include "services/devtools/TestHelper.h"

namespace {

using Helper = Brenk::HiddenInformation::TestHelper;
using Kind = Engine::RecordingImmediateGui::Kind;

struct Overlay : AdsTest::AdsWorld {
    Overlay() {
        helper = &Brenk::ServiceContainer::AddComponent<Helper>();
        h.Step();
    }
    void Draw() {
        // Clears the controls of the last pass so that lookups see only the current one; input
        // queued before the draw still takes effect.
        gui.Clear();
        h.GetWorld().Systems().Get<Engine::ImmediateGuiHost>().Draw(gui);
    }
    Helper* helper = nullptr;
    Engine::RecordingImmediateGui gui;
};

TEST(TestHelperTest, ErrorLogKeepsThreeStackLinesAndCountsWrappedLines) {
    Overlay o;
    std::string stack;
    // The doubled line breaks create empty stack lines, which must not use up the three lines kept
    // for each error.
    for (int i = 0; i < 10; ++i) stack += "at frame " + std::to_string(i) + "\n\n";
    for (int i = 0; i < 3; ++i) o.helper->HandleLog("failure " + std::to_string(i), stack, Engine::LogLevel::Error);
    o.helper->HandleLog("a warning", stack, Engine::LogLevel::Warning);
    o.helper->HandleLog("a message", stack, Engine::LogLevel::Info);
    // Only the three errors count; the warning and the message are ignored.
    EXPECT_EQ(o.helper->errorsCount(), 3);
    const std::string& log = o.helper->errorsList();
    // Each kept stack line starts with " > ", so three errors with three lines each give nine
    // marks.
    EXPECT_EQ(std::count(log.begin(), log.end(), '>'), 9);
    EXPECT_EQ(log.find("at frame 3"), std::string::npos);
    EXPECT_EQ(log.substr(0, 40), "-- failure 0\n > at frame 0\n > at frame 1");
    EXPECT_EQ(o.helper->additionalLine(), 0);
    o.helper->HandleLog(std::string(120, 'x'), "", Engine::LogLevel::Exception);
    // A long line takes more than one row on screen; 120 characters add two rows, while the short
    // lines above added none.
    EXPECT_EQ(o.helper->additionalLine(), 2);
}

TEST(TestHelperTest, EngineErrorsReachTheLogWithTheirFollowingLinesAsStack) {
    Overlay o;
    // The first line becomes the message and the rest its stack, cut after the third. The stack
    // lines keep their own leading space, hence the two spaces after the mark.
    Engine::Log::Error("broken\n at one\n at two\n at three\n at four");
    Engine::Log::Warning("only a warning");
    EXPECT_EQ(o.helper->errorsCount(), 1);
    EXPECT_NE(o.helper->errorsList().find(" >  at three\n"), std::string::npos);
    EXPECT_EQ(o.helper->errorsList().find("at four"), std::string::npos);
}

TEST(TestHelperTest, FrameRateColourDependsOnTheThresholds) {
    Overlay o;
    struct Case {
        int fps;
        const char* open;
        bool closes;
    };
    // 14 is red, 49 still orange and 50 plain, so the upper threshold itself already counts as
    // good.
    for (const Case& c : {Case{14, "<color=red> FPS: 14</color>", true}, Case{49, "<color=orange> FPS: 49</color>", true},
                          Case{50, " FPS: 50", false}}) {
        const std::string info = o.helper->BuildSystemInfo(c.fps);
        EXPECT_TRUE(info.ends_with(c.open)) << info;
        EXPECT_EQ(info.find("<color") != std::string::npos, c.closes);
    }
    const std::string info = o.helper->BuildSystemInfo(60);
    EXPECT_TRUE(info.starts_with("Scene: <b>")) << info;
    EXPECT_NE(info.find("\nInter: Loading (Count 0) "), std::string::npos) << info;
    EXPECT_NE(info.find("\nBanner: HIDDEN (Total 0 sec)"), std::string::npos) << info;
    EXPECT_NE(info.find("\nTime: 00:00"), std::string::npos) << info;
}

TEST(TestHelperTest, SliderStepsTheTimeScaleAndTheFirstChangeMakesAudioFollowIt) {
    Overlay o;
    // The slider value is cut to a whole step and each step is worth half: 5.9 becomes 5 and gives
    // 2.5, 0.4 becomes 0. The maximum of 6 therefore stands for a scale of 3.
    EXPECT_EQ(Helper::TimeScaleOf(5.0f), 2.5f);
    EXPECT_EQ(Helper::TimeScaleOf(5.9f), 2.5f);
    EXPECT_EQ(Helper::TimeScaleOf(0.4f), 0.0f);
    auto groups = Brenk::AudioController::GetGroups();
    ASSERT_FALSE(groups.empty());
    // Audio ignores the time scale until the slider is first moved.
    for (auto* g : groups) EXPECT_FALSE(g->HandleTimeScale());

    o.gui.MoveSlider(5.0f);
    o.Draw();
    EXPECT_EQ(o.h.GetWorld().GetTime().timeScale, 2.5f);
    for (auto* g : groups) EXPECT_TRUE(g->HandleTimeScale());
    const auto* slider = o.gui.Find(Kind::Slider, "");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->min, 0.0f);
    EXPECT_EQ(slider->max, 6.0f);
    EXPECT_NE(o.gui.Find(Kind::Label, "<b>Scale x2.5</b>"), nullptr);

    o.gui.MoveSlider(0.0f);
    o.Draw();
    EXPECT_EQ(o.h.GetWorld().GetTime().timeScale, 0.0f);
}

TEST(TestHelperTest, TheMainButtonHidesTheStatusAndTheErrorLogBlocksTheGameUntilTapped) {
    Overlay o;
    auto* events = Engine::EventSystem::Find(o.h.GetWorld());
    ASSERT_NE(events, nullptr);
    o.Draw();
    EXPECT_NE(o.gui.Find(Kind::Button, "Hide"), nullptr);
    EXPECT_EQ(o.gui.Find(Kind::Button, "ERRORS"), nullptr);
    o.gui.PressButton("Hide");
    o.Draw();
    // The first draw takes the press, the second records the layout that results from it.
    o.Draw();
    EXPECT_FALSE(o.helper->open());
    EXPECT_EQ(o.gui.Find(Kind::Slider, ""), nullptr);

    Engine::Log::Error("something failed");
    o.gui.PressButton("ERRORS: 1");
    o.Draw();
    EXPECT_TRUE(o.helper->openErrorsLog());
    // The event system is switched off while the log is open, so that taps on it do not reach the
    // game underneath.
    EXPECT_FALSE(events->Enabled());
    o.Draw();
    ASSERT_NE(o.gui.Find(Kind::BeginScroll, ""), nullptr);
    EXPECT_NE(o.gui.Find(Kind::Label, "-- something failed"), nullptr);
    EXPECT_EQ(o.gui.Find(Kind::Button, "Hide"), nullptr);
    // The area that closes the log is a button without a label, so it is pressed by its empty
    // text.
    o.gui.PressButton("");
    o.Draw();
    EXPECT_FALSE(o.helper->openErrorsLog());
    // Closing has to switch the event system on again, or the game would stay deaf to input.
    EXPECT_TRUE(events->Enabled());
}

TEST(TestHelperTest, CountsShownFullscreenAdsWhileEnabled) {
    Overlay o;
    // The manager is created and given frames before its ad is made ready; the overlay already
    // exists by then and so sees the ad being shown.
    Brenk::AdsManager::CreateManager();
    o.h.Step(2);
    o.Manager().SetReady(Engine::AdKind::Interstitial, true);
    o.h.Step(2);
    Brenk::AdsManager::ShowInterstitial();
    o.h.Step(3);
    EXPECT_EQ(o.helper->interShownCount(), 1);
}

}  // namespace
