// The play gate around a real scene switch: effects stop when the screen is
// covered, music plays on, requests are refused until the next scene is half
// loaded, and a refused request's listeners still run.

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "framework/audio/AudioController.h"
#include "tests/framework/audio/AudioFixture.h"
#include "tests/framework/scenes/ScenesFixture.h"

namespace {

using Brenk::AudioController;
using Controller = Brenk::Audio::AudioControllerBase;

// Builds on the scenes fixture because the gate reacts to a real scene switch, and adds the audio
// device and clips itself.
class AudioGateTest : public ScenesFixture {
protected:
    AudioGateTest() : device(Engine::AudioDevice::Install(h.GetWorld())) {
        sounds.Add("long", 5.0f);
        sounds.Add("30003", 0.5f);
        Controller::SetSoundLibrary(&sounds);
    }
    // The controller holds the library through a static pointer. Clearing it here, before the
    // members are destroyed, keeps it from pointing at a dead object.
    ~AudioGateTest() override { Controller::SetSoundLibrary(nullptr); }

    Engine::AudioDevice& device;
    AudioTest::FakeSounds sounds;
};

TEST_F(AudioGateTest, CoveredScreenStopsEffectsAndHoldsRequestsUntilHalfLoaded) {
    auto fx = AudioController::PlaySound("long");
    auto music = Controller::PlayMusic("30003");
    ASSERT_TRUE(fx.IsPlaying());
    Loader::SwitchToScene("main_menu");
    // The frame limit makes a switch that never covers the screen fail the assertion below instead
    // of looping forever.
    for (int i = 0; i < 240 && obscured == 0; ++i) h.Step();
    ASSERT_EQ(obscured, 1);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_TRUE(music.IsPlaying()) << "music-like groups play through a transition";

    bool halfLoaded = false;
    for (float p : progress) halfLoaded = halfLoaded || p > 0.5f;
    // Loading may already have passed one half in the frame that covered the screen. The gate is
    // then open, and the refusal checks do not apply.
    if (!halfLoaded) {
        EXPECT_FALSE(Controller::IsValidPlay());
        int stopped = 0;
        int completed = 0;
        // A refused start still returns a handle, which reports that it is not playing. Both
        // listeners have run once after the next frame, so code waiting on the sound does not
        // hang.
        auto refused = Controller::Play({"long"})
                           .OnStop(Brenk::Action::From([&] { ++stopped; }))
                           .OnComplete(Brenk::Action::From([&] { ++completed; }))
                           .Start();
        EXPECT_FALSE(refused.IsPlaying());
        h.Step();
        EXPECT_EQ(stopped, 1);
        EXPECT_EQ(completed, 1) << "flows chained on a refused sound go on";
    }
    for (int i = 0; i < 240 && !halfLoaded; ++i) {
        h.Step();
        for (float p : progress) halfLoaded = halfLoaded || p > 0.5f;
        // The gate is checked after progress is read, so the frame in which progress first exceeds
        // 0.5 is not expected to be closed.
        if (!halfLoaded) {
            EXPECT_FALSE(Controller::IsValidPlay());
        }
    }
    ASSERT_TRUE(halfLoaded);
    EXPECT_TRUE(Controller::IsValidPlay());
    ASSERT_TRUE(StepUntilDone());
    EXPECT_TRUE(Controller::IsValidPlay());
    EXPECT_TRUE(AudioController::PlaySound("long").IsPlaying());
}

TEST_F(AudioGateTest, WithoutTheObscuredHookNothingStopsButProgressStillHoldsTheGate) {
    // With the release switched off, the effect started below must survive the covered screen,
    // unlike in the test above.
    Controller::ReleaseOnChangeScene(false);
    auto fx = AudioController::PlaySound("long");
    Loader::SwitchToScene("main_menu");
    for (int i = 0; i < 240 && obscured == 0; ++i) h.Step();
    ASSERT_EQ(obscured, 1);
    EXPECT_TRUE(fx.IsPlaying());
    ASSERT_TRUE(StepUntilDone());
    EXPECT_TRUE(Controller::IsValidPlay());
}

}  // namespace
