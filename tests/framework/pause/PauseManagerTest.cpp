/*
 * Drives PauseManager and checks what a pause touches: its own flag, the world's time scale, the
 * audio listener and the tweens. A pause can come from SetPause, from the application going to the
 * background, or from the game's PauseService, which stops time by a count of its own; a visible
 * fullscreen ad changes how the background events are answered. PauseWorld sets up the world these
 * act on and records what OnPause reports.
 */
#include "framework/pause/PauseManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "framework/pause/TweenEngineInit.h"
#include "game/state/PauseService.h"
#include "services/ads/AdsInterop.h"
#include "tests/framework/services/FrameworkTestSupport.h"

namespace {

using Brenk::PauseManager;
using Brenk::ADS::Core::AdsInterop;

// h is declared first because audio and tweens are references taken from its world during
// construction. The OnPause delegate holds this, so the object has to stay where it was built.
struct PauseWorld {
    PauseWorld()
        : audio(Engine::AudioDevice::Install(h.GetWorld())), tweens(Engine::TweenSystem::Install(h.GetWorld(), 16)) {
        PauseManager::StaticAwake();
        Brenk::TweenEngineInit::InitDefault();
        PauseManager::OnPause().Add(Brenk::Delegate<bool>::From([this](bool p) { heard.push_back(p); }));
        h.Step();
    }
    float Scale() { return h.GetWorld().GetTime().timeScale; }
    bool ListenerPaused() { return audio.Listener().Paused(); }
    // Sends the event and steps one frame, so that the reaction is complete when the caller checks
    // it.
    void Background(bool paused) {
        h.GetWorld().SendApplicationPause(paused);
        h.Step();
    }

    FrameworkTest::FrameworkHarness h;
    Engine::AudioDevice& audio;
    Engine::TweenSystem& tweens;
    std::vector<bool> heard;
};

TEST(PauseManagerTest, PauseTable) {
    // Each step: who acts, then the state expected after it.
    enum class Act { Button, Unbutton, Background, Foreground, AdOn, AdOff };
    struct Step {
        Act act;
        bool paused;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // The second and third rows differ in order. When the button comes first, the pause is the
    // user's and outlasts the return until Unbutton. When the background comes first, the manager
    // is already paused, SetPause(true) changes nothing, and the return lifts the pause.
    const Case cases[] = {
        {"background pauses and the return resumes", {{Act::Background, true}, {Act::Foreground, false}}},
        {"a button pause survives the background",
         {{Act::Button, true}, {Act::Background, true}, {Act::Foreground, true}, {Act::Unbutton, false}}},
        {"a button during a background pause is not the user's",
         {{Act::Background, true}, {Act::Button, true}, {Act::Foreground, false}}},
        {"a fullscreen ad blocks the background pause",
         {{Act::AdOn, false}, {Act::Background, false}, {Act::Foreground, false}, {Act::AdOff, false}}},
        {"an ad shown during a background pause keeps the return from resuming",
         {{Act::Background, true}, {Act::AdOn, true}, {Act::Foreground, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PauseWorld w;
        for (const Step& s : c.steps) {
            // The button and ad acts are checked without a step, so their effect has to be
            // immediate; the two background acts step a frame inside Background.
            switch (s.act) {
                case Act::Button: PauseManager::SetPause(true); break;
                case Act::Unbutton: PauseManager::SetPause(false); break;
                case Act::Background: w.Background(true); break;
                case Act::Foreground: w.Background(false); break;
                case Act::AdOn: AdsInterop::setFullscreenAdVisible(true); break;
                case Act::AdOff: AdsInterop::setFullscreenAdVisible(false); break;
            }
            EXPECT_EQ(PauseManager::IsPaused(), s.paused);
            EXPECT_EQ(w.Scale(), s.paused ? 0.0f : 1.0f);
            EXPECT_EQ(w.ListenerPaused(), s.paused);
        }
    }
}

TEST(PauseManagerTest, OnPauseIsRaisedOncePerChangeAndResumeIsFullSpeed) {
    PauseWorld w;
    // The scale is 0.5 before the pause and 1.0 after it: a resume sets full speed and does not
    // restore the earlier value. The repeated SetPause(true) is no change, so two values are heard
    // for three calls.
    w.h.GetWorld().SetTimeScale(0.5f);
    PauseManager::SetPause(true);
    PauseManager::SetPause(true);
    PauseManager::SetPause(false);
    EXPECT_EQ(w.heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(w.Scale(), 1.0f);
}

TEST(PauseManagerTest, TimeScaleRaisedDuringThePauseFallsBackAtTheNextFixedStep) {
    PauseWorld w;
    PauseManager::SetPause(true);
    w.h.Step();
    w.h.GetWorld().SetTimeScale(1.0f);
    // The count is kept to prove that a fixed step ran within the three frames, since that is
    // where the scale is put back to 0.
    const auto steps = w.h.GetWorld().GetTime().fixedStepCount;
    w.h.Step(3);
    EXPECT_GT(w.h.GetWorld().GetTime().fixedStepCount, steps);
    EXPECT_EQ(w.Scale(), 0.0f);

    // After the pause the guard has ended and leaves the scale alone.
    PauseManager::SetPause(false);
    w.h.GetWorld().SetTimeScale(0.5f);
    w.h.Step(3);
    EXPECT_EQ(w.Scale(), 0.5f);
}

TEST(PauseManagerTest, TweensPausedByTheGameStayPausedAfterResume) {
    PauseWorld w;
    float running = 0.0f, held = 0.0f;
    // Unscaled time keeps these tweens independent of the time scale, so a scale of 0 alone would
    // not stop them. Ten seconds is long enough that neither ends during the test.
    w.tweens.Value(0.0f, 1.0f, 10.0f, [&](float v) { running = v; }).SetUnscaledTime();
    Engine::Tween gamePaused = w.tweens.Value(0.0f, 1.0f, 10.0f, [&](float v) { held = v; }).SetUnscaledTime();
    w.h.Step();
    gamePaused.Pause();
    // Read after Pause, so a later change of held means that the resume woke a tween the game had
    // paused itself.
    const float heldAt = held;

    PauseManager::SetPause(true);
    const float runningAt = running;
    w.h.Step(10);
    EXPECT_EQ(running, runningAt);  // unscaled tweens stop too: all tweens are paused

    PauseManager::SetPause(false);
    w.h.Step(10);
    EXPECT_GT(running, runningAt);
    EXPECT_EQ(held, heldAt);
    // These are the values InitDefault set in the PauseWorld constructor.
    EXPECT_EQ(Brenk::TweenEngineInit::Current().tweenCapacity, 200u);
    EXPECT_EQ(Brenk::TweenEngineInit::Current().sequenceCapacity, 10u);
}

TEST(PauseManagerTest, TheGamesNestedPauseHoldsOverAFrameworkResume) {
    PauseWorld w;
    QuenbyKids::Molari::Core::Services::PauseService game;
    game.Pause();  // the go-home popup
    w.Background(true);
    w.Background(false);
    // The return ended the framework's pause, yet the scale stays at 0 because the game still
    // holds one pause. The manager's flag therefore does not tell whether time is running; the
    // scale does.
    EXPECT_FALSE(PauseManager::IsPaused());
    EXPECT_EQ(w.Scale(), 0.0f);
    game.Unpause();
    EXPECT_EQ(w.Scale(), 1.0f);

    // With the game's count at zero the framework's resume brings full speed.
    w.Background(true);
    w.Background(false);
    EXPECT_EQ(w.Scale(), 1.0f);
}

TEST(PauseManagerTest, AThrowingListenerIsDroppedAndTheOthersStillHear) {
    PauseWorld w;
    int calls = 0;
    PauseManager::OnPause().Add(Brenk::Delegate<bool>::From([&](bool) {
        ++calls;
        throw std::runtime_error("listener broke");
    }));
    PauseManager::SetPause(true);
    PauseManager::SetPause(false);
    // The recorder in PauseWorld was added before the thrower. The first change reaches both, the
    // thrower is then dropped, and the second change reaches the recorder alone: one call against
    // two heard values.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(w.h.Logs().Contains("listener broke"));
}

}  // namespace
