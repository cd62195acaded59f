// Audio groups: stored keys at start-up, volume and fades, mute, solo, stop
// counts, the play gate around a transition, the stream warning.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/AudioStream.h"
#include "tests/framework/audio/AudioFixture.h"

namespace {

using Brenk::AudioController;
using Brenk::StreamGroup;
using Brenk::Audio::AudioStreamContainer;
using AudioTest::AudioFixture;

// Groups come up on first use of the controller, not in the fixture, so a test can still write
// stored keys before they are read.
class AudioGroupsTest : public AudioFixture {};

TEST_F(AudioGroupsTest, GroupsReadTheirStoredKeysOnFirstUse) {
    auto& prefs = h.GetWorld().Prefs();
    // These keys must be written before the first controller call below, because that call starts
    // the groups and reads them.
    prefs.SetFloat("BrenkMainVolume", 0.25f);
    prefs.SetFloat("brenkgroupvolumeMUSIC", 0.4f);
    prefs.SetInt("brenkgroupmutedFX", 1);
    prefs.SetInt("brenkgroupmutedVOICE", 2);  // only exactly 1 mutes

    EXPECT_FLOAT_EQ(Controller::GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(device.Listener().Volume(), 0.25f);
    ASSERT_EQ(Controller::GroupCount(), 3u);
    EXPECT_TRUE(Controller::GetGroup(0).IsMuted());
    EXPECT_FALSE(Controller::GetGroup(1).IsMuted());
    EXPECT_FLOAT_EQ(Controller::GetGroup(2).Volume(), 0.4f);
    // No volume is stored for FX, so it falls back to 1.0. The indices used here run FX, VOICE,
    // MUSIC.
    EXPECT_FLOAT_EQ(Controller::GetGroup(0).Volume(), 1.0f);
    EXPECT_TRUE(Controller::GetGroup(2).Solo());
    EXPECT_NE(h.GetWorld().FindObject("[MUSIC] AudioSources"), nullptr);

    auto music = Controller::GetGroups(true);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]->Name(), "MUSIC");
    auto others = Controller::GetGroups(false);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(others[0]->Name(), "FX");
    EXPECT_EQ(others[1]->Name(), "VOICE");
}

TEST_F(AudioGroupsTest, VolumesAreClampedStoredAndFlushedAndApplyToPlayingSources) {
    auto sound = AudioController::PlaySound("607", StreamGroup::FX, 0.5f);
    Engine::AudioSource* src = sound.TryGetSource();
    ASSERT_NE(src, nullptr);
    // A source's volume is the product of the group's fixed factor, its volume and the sound's own
    // volume: 0.8 * 1.0 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(src->Volume(), 0.8f * 1.0f * 0.5f);

    std::vector<float> told;
    auto& fx = AudioController::GetGroup(StreamGroup::FX);
    auto token = fx.OnGroupVolumeChanged.ConnectScoped([&](float v) { told.push_back(v); });
    // The type of the second argument picks the overload: a bool says whether to store the value,
    // a float gives a fade time in seconds. The value 1.7 is clamped to 1.0 before it is stored.
    fx.SetVolume(1.7f, true);
    EXPECT_FLOAT_EQ(fx.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(h.GetWorld().Prefs().GetFloat("brenkgroupvolumeFX", -1.0f), 1.0f);
    fx.SetVolume(-3.0f, true);
    EXPECT_FLOAT_EQ(h.GetWorld().Prefs().GetFloat("brenkgroupvolumeFX", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(src->Volume(), 0.0f);
    // Listeners receive the volume with the group factor applied, so a clamped 1.0 arrives as 0.8.
    // The event is raised even though the volume was 1.0 already.
    EXPECT_EQ(told, (std::vector<float>{0.8f, 0.0f}));

    // The playing source follows at once, 0.8 * 0.5 * 0.5 = 0.2, while the stored key keeps the 0
    // written earlier.
    AudioController::SetStreamsVolume(StreamGroup::FX, 0.5f);
    EXPECT_FLOAT_EQ(src->Volume(), 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(h.GetWorld().Prefs().GetFloat("brenkgroupvolumeFX", -1.0f), 0.0f) << "SetStreamsVolume is not stored";

    Controller::SetVolume(0.3f, true);
    EXPECT_FLOAT_EQ(h.GetWorld().Prefs().GetFloat("BrenkMainVolume", -1.0f), 0.3f);
    EXPECT_FLOAT_EQ(device.Listener().Volume(), 0.3f);
}

TEST_F(AudioGroupsTest, FadeStepsEveryFifthOfASecondOfRealTime) {
    auto& music = AudioController::GetGroup(StreamGroup::MUSIC);
    std::vector<float> steps;
    // Dividing by 0.3, the factor of the MUSIC group, turns the reported values back into plain
    // group volumes.
    auto token = music.OnGroupVolumeChanged.ConnectScoped([&](float v) { steps.push_back(v / 0.3f); });
    h.GetWorld().SetTimeScale(0.0f);  // real time: a paused game still fades
    // Fading from 1 to 0 over one second takes five steps of 0.2. The first, to 0.8, happens
    // inside this call; the others follow about 0.2, 0.4, 0.6 and 0.8 seconds later.
    music.SetVolume(0.0f, 1.0f);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0], 0.8f, 1e-4f);
    h.StepSeconds(0.21f);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[1], 0.6f, 1e-4f);
    h.StepSeconds(0.7f);
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_NEAR(steps.back(), 0.0f, 1e-4f);
    // After 0.91 seconds the volume is already 0, but the fade still sits out the wait after its
    // last step. It ends once the total passes one second, without raising another event.
    EXPECT_TRUE(music.IsFading());
    h.StepSeconds(0.25f);
    EXPECT_FALSE(music.IsFading());
    EXPECT_EQ(steps.size(), 5u);

    steps.clear();
    music.SetVolume(0.5f, false);
    // The direct change to 0.5 raises an event of its own, which is dropped so that only the
    // fade's events would be seen.
    steps.clear();
    music.SetVolume(0.5f, 1.0f);  // already there: ends on its first step, silently
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(music.IsFading());
}

TEST_F(AudioGroupsTest, MuteLeavesSelfMutedStreamsMutedAndIsStoredOnlyWhenAsked) {
    auto a = AudioController::PlaySound("A");
    auto b = AudioController::PlaySound("B");
    // This stream mutes itself, separately from the group. Lifting the group's mute must bring
    // back the first stream but not this one.
    b.Mute(true);
    int heard = 0;
    auto& fx = AudioController::GetGroup(StreamGroup::FX);
    fx.OnGroupMuted().Add(Brenk::Delegate<bool>::From([&](bool) { ++heard; }));
    fx.Mute(true, false);
    fx.Mute(false, false);
    EXPECT_EQ(heard, 2);
    EXPECT_FALSE(a.TryGetSource()->Mute());
    EXPECT_TRUE(b.TryGetSource()->Mute());
    // Both calls passed false as the second argument, so no key may have been written.
    EXPECT_FALSE(h.GetWorld().Prefs().HasKey("brenkgroupmutedFX"));
    fx.Mute(true, true);
    EXPECT_EQ(h.GetWorld().Prefs().GetInt("brenkgroupmutedFX", -1), 1);
}

TEST_F(AudioGroupsTest, SoloKeepsSoundsWithCompletionListenersAndCountsTheRest) {
    auto& music = AudioController::GetGroup(StreamGroup::MUSIC);
    // The empty listener does nothing when called; its mere presence is what protects this sound
    // from a solo start.
    auto kept = Controller::Play({"long"}).LikeMusic().OnComplete(Brenk::Action::From([] {})).Start();
    auto dropped = Controller::Play({"A"}).LikeMusic().Start();
    // The second start stopped nothing: the first has a listener.
    ASSERT_TRUE(kept.IsPlaying());
    ASSERT_TRUE(dropped.IsPlaying());
    std::vector<int> counts;
    auto token = music.OnStopSound.ConnectScoped([&](std::string_view, int& n) { counts.push_back(n); });
    // Clearing the log makes sure that the message found below comes from the third start.
    h.Logs().Clear();
    auto third = Controller::Play({"B"}).LikeMusic().Start();
    EXPECT_TRUE(kept.IsPlaying());
    EXPECT_FALSE(dropped.IsPlaying());
    EXPECT_TRUE(third.IsPlaying());
    ASSERT_EQ(counts.size(), 1u);
    // Two sounds are playing when the third starts, and the one with a listener is spared, so the
    // count is 2 - 1 = 1.
    EXPECT_EQ(counts[0], static_cast<int>(2 - 1));
    EXPECT_TRUE(h.Logs().Contains("[MUSIC] Sound long cannot be stopped due to SOLO playback, as it has listeners for OnComplete."));
}

TEST_F(AudioGroupsTest, StopCountsIdleStreamsForAllAndPlayersForOne) {
    auto& fx = AudioController::GetGroup(StreamGroup::FX);
    std::vector<int> counts;
    auto token = fx.OnStopSound.ConnectScoped([&](std::string_view, int& n) { counts.push_back(n); });
    // Four sounds playing together need four streams. Once stopped, these stay in the group and
    // one of them serves the next sound, so the group still has four.
    for (int i = 0; i < 4; ++i) AudioController::PlaySound("A");
    fx.StopSound("A");
    AudioController::PlaySound("607");
    EXPECT_EQ(fx.StopSound(""), 0);
    EXPECT_EQ(counts.size(), 1u) << "an empty name raises nothing";
    // Stopping everything counts the streams, idle ones included, whereas stopping by name counts
    // the sounds playing under that name.
    EXPECT_EQ(fx.StopSounds(), 4) << "four streams, one of them playing";
    EXPECT_EQ(counts, (std::vector<int>{4, 4}));
    // A handler may change the count.
    auto raise = fx.OnStopSound.ConnectScoped([](std::string_view, int& n) { n += 10; });
    AudioController::PlaySound("607");
    // One sound is playing, and the handler adds 10 through its reference, so the caller gets 11.
    EXPECT_EQ(AudioController::StopSound("607", StreamGroup::FX), 11);
}

TEST_F(AudioGroupsTest, EditorWarnsFromTheSeventeenthStreamOn) {
    std::vector<Brenk::Audio::PlayingSound> sounds;
    // The clips are long enough to overlap, so no stream becomes free and each sound needs a new
    // one. The warning names the 16 streams that exist before the seventeenth is made.
    for (int i = 0; i < 16; ++i) sounds.push_back(AudioController::PlaySound("long"));
    EXPECT_FALSE(h.Logs().Contains("Too many"));
    sounds.push_back(AudioController::PlaySound("long"));
    EXPECT_TRUE(h.Logs().Contains("Too many [16] sound streams are created for FX group."));
}

}  // namespace

TEST_F(AudioGroupsTest, AskingWhetherTheAudioIsStartedNeverStartsIt) {
    EXPECT_FALSE(Controller::IsStarted());
    // The second question would return true if the first had started the audio as a side effect.
    // The missing scene object confirms that no group was built.
    EXPECT_FALSE(Controller::IsStarted());
    EXPECT_EQ(h.GetWorld().FindObject("[FX] AudioSources"), nullptr);
    AudioController::GetGroup(StreamGroup::FX);
    EXPECT_TRUE(Controller::IsStarted());
    // Asking for a group started the audio, and the reset brings it back to the state before first
    // use.
    Controller::ResetStatic();
    EXPECT_FALSE(Controller::IsStarted());
}
