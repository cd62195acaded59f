// The settings toggles: on when the sound is off; the master toggle is stored,
// a group toggle lasts for the run; the vibration toggle hides off Android.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Toggle.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/AudioToggle.h"
#include "framework/audio/Vibration.h"
#include "tests/framework/audio/AudioFixture.h"

namespace {

using Brenk::Audio::AudioToggle;

// Builds a toggle object for one setting, flips it as a player would and checks the audio or
// vibration state behind it. A toggle that is on means the sound is off, so the expected values
// look inverted. Mutes are set through the controller before the object is made when a test checks
// what a toggle shows at first.
class AudioToggleTest : public AudioTest::AudioFixture {
protected:
    struct Made {
        Engine::GameObject* object;
        Engine::Toggle* toggle;
    };
    Made Make(AudioToggle::Toggles type) {
        Engine::GameObject& object = h.GetWorld().CreateObject("toggle");
        // The object stays inactive until its type is set, so `AudioToggle` never becomes active
        // with the default type.
        object.SetActive(false);
        auto& toggle = object.AddComponent<Engine::Toggle>();
        object.AddComponent<AudioToggle>().ToggleType = type;
        object.SetActive(true);
        return {&object, &toggle};
    }
};

TEST_F(AudioToggleTest, GroupToggleShowsTheMuteAndMutesForTheRunOnly) {
    Brenk::AudioController::MuteStreams(Brenk::StreamGroup::MUSIC, true);
    auto music = Make(AudioToggle::Toggles::Music);
    EXPECT_TRUE(music.toggle->IsOn()) << "on = music off";
    music.toggle->SetIsOn(false);
    EXPECT_FALSE(Brenk::AudioController::GetGroup(Brenk::StreamGroup::MUSIC).IsMuted());
    auto fx = Make(AudioToggle::Toggles::FX);
    fx.toggle->SetIsOn(true);
    EXPECT_TRUE(Brenk::AudioController::GetGroup(Brenk::StreamGroup::FX).IsMuted());
    // The mute just set has left no key in the preferences, so it can't outlast the run.
    EXPECT_FALSE(h.GetWorld().Prefs().HasKey("brenkgroupmutedFX"));
}

TEST_F(AudioToggleTest, SoundsToggleWritesTheMasterVolume) {
    auto sounds = Make(AudioToggle::Toggles::Sounds);
    EXPECT_FALSE(sounds.toggle->IsOn());
    sounds.toggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(Controller::GetVolume(), 0.0f);
    // The default of -1 tells a missing key from a stored volume of 0.
    EXPECT_FLOAT_EQ(h.GetWorld().Prefs().GetFloat("BrenkMainVolume", -1.0f), 0.0f);
}

TEST_F(AudioToggleTest, VibrationAndOldMusicTogglesHideOffAndroid) {
    auto vibro = Make(AudioToggle::Toggles::Vibro);
    EXPECT_FALSE(vibro.object->ActiveSelf());
    auto old = Make(AudioToggle::Toggles::MusicDeprecated);
    EXPECT_FALSE(old.object->ActiveSelf());
    // On would mean vibration off if the hidden toggle still acted.
    vibro.toggle->SetIsOn(true);
    EXPECT_TRUE(Brenk::Vibration::IsEnabled()) << "a hidden toggle changes nothing";
}

}  // namespace
