// Streams and handles on the headless clock: clip-list timing, repeats,
// listener order, fades cut to the time left, start time, ended handles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioController.h"
#include "framework/services/StaticState.h"
#include "tests/framework/audio/AudioFixture.h"

namespace {

using Brenk::Action;
using Brenk::AudioController;
using Brenk::StreamGroup;
using Brenk::Audio::PlayingSound;
using AudioTest::AudioFixture;

// Starts sounds through the facade or a request chain, moves the harness clock frame by frame and
// checks what the returned handles and their listeners report. The time sums rest on the fixture's
// clips: "A" and "B" last half a second each and "long" five seconds. Tolerances of a few frames
// absorb the rounding of waits to whole frames. A handle can outlive its sound, so several tests
// keep using one after the stop and check that it neither fails nor touches whatever the stream
// plays next.
class AudioStreamsTest : public AudioFixture {
protected:
    // Unscaled time, so differences of two calls are seconds of the stepped clock and not real
    // time.
    double Now() { return h.GetWorld().GetTime().unscaledTime; }
    // Steps until `done` or `seconds` of frames; false on time-out.
    template <class F>
    bool StepUntil(F done, float seconds = 10.0f) {
        // The limit is counted in frames at 60 per second, so the default 10 seconds is 600 steps.
        // `done` is asked before each step, so a condition that already holds costs no frame, and
        // once more after the loop, so it must give the same answer when asked twice.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) h.Step();
        return done();
    }
};

TEST_F(AudioStreamsTest, ClipListWaitsBeforeEachClipAndOnceAfterTheLast) {
    double completedAt = -1;
    std::string firstClip;
    // Three pauses for two clips: 0 before A, 1 second before B and 0.5 seconds after B.
    auto sound = Controller::Play({"A", "B"})
                     .Intervals({0.0f, 1.0f, 0.5f})
                     .OnComplete(Action::From([&] { completedAt = Now(); }))
                     .Start();
    ASSERT_TRUE(sound.IsSequence());
    const double start = Now();
    // A pause of 0 is one frame: A is not yet on the source.
    EXPECT_EQ(sound.TryGetSource()->Clip(), nullptr);
    h.Step();
    ASSERT_NE(sound.TryGetSource()->Clip(), nullptr);
    EXPECT_EQ(sound.TryGetSource()->Clip()->name, "A");
    // The condition allows for a source without a clip, so a pause between clips just keeps the
    // wait going.
    ASSERT_TRUE(StepUntil([&] { auto* c = sound.TryGetSource()->Clip(); return c != nullptr && c->name == "B"; }));
    const double bAt = Now() - start;
    // One frame for the zero pause, 0.5 for A and 1.0 for the pause before B: about 1.517 seconds.
    EXPECT_NEAR(bAt, 1.0 / 60 + 0.5 + 1.0, 0.06);
    ASSERT_TRUE(StepUntil([&] { return completedAt >= 0; }));
    // B's own 0.5 seconds and then the trailing 0.5 pause; completion waits for that last pause
    // too.
    EXPECT_NEAR(completedAt - start, bAt + 0.5 + 0.5, 0.08);
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(AudioStreamsTest, RepeatsCountDownButAnEndlessListKeepsLooping) {
    int completed = 0;
    auto twice = Controller::Play({"A"}).Loops(2).OnComplete(Action::From([&] { ++completed; })).DisableWarning().Start();
    ASSERT_TRUE(twice.IsSequence()) << "one clip with repeats plays as a list";
    // 0.7 seconds is past the first pass of A (0.5) but short of the second one's end (1.0).
    h.StepSeconds(0.7f);
    EXPECT_TRUE(twice.IsPlaying());
    ASSERT_TRUE(StepUntil([&] { return completed == 1; }, 2.0f));

    auto endless = Controller::Play({"A", "B"}).Loops(-1).Start();
    EXPECT_TRUE(endless.Loop());
    h.StepSeconds(3.2f);  // three passes of a second
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_TRUE(endless.Loop()) << "the count stays -1 after a pass";
    EXPECT_EQ(endless.Loops(), -1);
    endless.Stop();
    EXPECT_FALSE(endless.IsPlaying());
}

TEST_F(AudioStreamsTest, NaturalEndRunsStopListenersBeforeCompletionListenersAndAStopOnlyTheFirst) {
    std::vector<std::string> order;
    auto ends = AudioController::PlaySound("A");
    ends.OnComplete(Action::From([&] { order.push_back("complete"); }));
    ends.OnStop(Action::From([&] { order.push_back("stop"); }));
    // Waits for both entries, so the comparison below can't run between the two listeners. They
    // were added in the opposite order to the one expected, so the result does not come from the
    // order of adding.
    ASSERT_TRUE(StepUntil([&] { return !order.empty() && order.size() == 2; }, 2.0f));
    EXPECT_EQ(order, (std::vector<std::string>{"stop", "complete"}));

    order.clear();
    auto cut = AudioController::PlaySound("A");
    cut.OnComplete(Action::From([&] { order.push_back("complete"); }));
    cut.OnStop(Action::From([&] { order.push_back("stop"); }));
    cut.Stop();
    // Twice the clip's length, so a completion still waiting for the natural end would have shown
    // up by now.
    h.StepSeconds(1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"stop"}));
}

TEST_F(AudioStreamsTest, FadeOutIsCutToTheTimeLeftUnlessLooping) {
    auto once = AudioController::PlaySound("long");
    // Leaves 0.5 of the clip's 5 seconds, less than the 2 second fade asked for next.
    h.StepSeconds(4.5f);
    once.Stop(2.0f);
    double stoppedAt = -1;
    const double from = Now();
    // The listener can be added after the stop call because a fading sound still plays and its
    // handle is not yet ended.
    once.OnStop(Action::From([&] { stoppedAt = Now(); }));
    ASSERT_TRUE(StepUntil([&] { return stoppedAt >= 0; }, 3.0f));
    // The fade gets the 0.5 seconds left; 0.7 allows for some frames more but is far below the 2
    // seconds asked for.
    EXPECT_LT(stoppedAt - from, 0.7);

    auto looping = AudioController::PlaySound("A", StreamGroup::FX, 1.0f, true);
    looping.Stop(2.0f);
    // Three quarters of the fade. A looping clip has no end to cut the fade to, so it still plays
    // although 1.5 seconds is three times its length. The next 0.6 takes the total to 2.1, past
    // the fade's end.
    h.StepSeconds(1.5f);
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_LT(looping.Volume(), 0.5f);
    h.StepSeconds(0.6f);
    EXPECT_FALSE(looping.IsPlaying());
}

TEST_F(AudioStreamsTest, StartTimeWrapsIntoTheClip) {
    auto sound = Controller::Play({"long"}).StartTime(7.5f).Start();
    // 7.5 less one whole length of 5 is 2.5, which leaves another 2.5 to the end.
    EXPECT_NEAR(sound.Time(), 2.5f, 1e-4f);
    EXPECT_NEAR(sound.TimeLeft(), 2.5f, 1e-4f);
}

TEST_F(AudioStreamsTest, AsANumberAHandleGivesTheSecondsLeftAndZeroOnceEmpty) {
    auto sound = AudioController::PlaySound("long");
    const float length = sound.Length();
    ASSERT_GT(length, 2.0f);
    EXPECT_NEAR(static_cast<float>(sound), length, 0.05f);
    h.StepSeconds(1.0f);
    EXPECT_NEAR(static_cast<float>(sound), length - 1.0f, 0.05f);
    sound.Stop();
    EXPECT_FLOAT_EQ(static_cast<float>(sound), 0.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(PlayingSound::Empty()), 0.0f);
}

TEST_F(AudioStreamsTest, ALoopingSoundNeverCompletes) {
    int completed = 0;
    auto looping = AudioController::PlaySound("A", StreamGroup::FX, 1.0f, true);
    looping.OnComplete(Action::From([&] { ++completed; }));
    h.StepSeconds(3.5f);  // several passes of the clip
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_EQ(completed, 0);
    looping.Stop();
    h.StepSeconds(0.5f);
    EXPECT_EQ(completed, 0) << "nor when it is stopped";
}

TEST_F(AudioStreamsTest, EndedHandleAnswersNeutrallyAndRunsLateListenersNextFrame) {
    auto sound = AudioController::PlaySound("A");
    // This copy is left alone until the stream plays another sound, so it meets the reused stream
    // without having been used since its own sound ended.
    auto again = sound;
    Engine::AudioSource* firstSource = sound.TryGetSource();
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_FLOAT_EQ(sound.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(sound.Time(), 0.0f);
    // An ended handle answers 0.1 here and not 0, although its position is 0 and its conversion to
    // a number gives 0.
    EXPECT_FLOAT_EQ(sound.TimeLeft(), 0.1f);
    EXPECT_EQ(sound.Clip(), nullptr);
    sound.Stop().Volume(0.3f).Pitch(2.0f);  // nothing happens, nothing fails
    int late = 0;
    sound.OnComplete(Action::From([&] { ++late; })).OnStop(Action::From([&] { ++late; }));
    EXPECT_EQ(late, 0);
    h.Step();
    EXPECT_EQ(late, 2);

    // The stream plays a new sound: the old handles must not reach it.
    auto next = AudioController::PlaySound("B");
    // The checks below mean something only if the new sound got the very stream the old handles
    // point to, so the test ends here otherwise.
    ASSERT_EQ(next.TryGetSource(), firstSource) << "the idle pooled stream is reused";
    again.Volume(0.2f);
    EXPECT_FLOAT_EQ(next.Volume(), 1.0f);
    again.Stop();
    EXPECT_TRUE(next.IsPlaying());
}

TEST_F(AudioStreamsTest, HandlesCompareByEqualityOperatorAndEqualsDifferently) {
    auto a = AudioController::PlaySound("A");
    auto same = AudioController::GetGroup(StreamGroup::FX).GetPlaying("a");  // names ignore case
    auto other = AudioController::PlaySound("B");
    EXPECT_TRUE(a == same);
    EXPECT_TRUE(a.Equals(same));
    EXPECT_FALSE(a == other);
    PlayingSound empty1;
    PlayingSound empty2 = PlayingSound::Empty();
    EXPECT_TRUE(empty1 == empty2);
    // `Equals` tells two empty handles apart, while the operator treats them as the same.
    EXPECT_FALSE(empty1.Equals(empty2));
    a.Stop();
    EXPECT_TRUE(a == empty1) << "an ended handle is an empty one";
}

TEST_F(AudioStreamsTest, PausedSoundDoesNotCompleteAndUnmanagedSoundNeverDoes) {
    int completed = 0;
    auto paused = AudioController::PlaySound("A");
    paused.OnComplete(Action::From([&] { ++completed; }));
    paused.Pause(true);
    // Twice the clip's length; a pause that only silenced the sound would have let it complete.
    h.StepSeconds(1.0f);
    EXPECT_TRUE(paused.IsPlaying());
    EXPECT_EQ(completed, 0);
    paused.Pause(false);
    ASSERT_TRUE(StepUntil([&] { return completed == 1; }, 1.0f));

    auto unmanaged = Controller::Play({"A"}).DisableManagedStopCall().OnComplete(Action::From([&] { ++completed; })).Start();
    h.StepSeconds(1.0f);
    EXPECT_TRUE(unmanaged.IsPlaying());
    // The one completion is the paused sound's from above; the unmanaged one has added none,
    // though its clip's length has passed twice.
    EXPECT_EQ(completed, 1);
    auto other = AudioController::PlaySound("B");
    EXPECT_NE(other.TryGetSource(), unmanaged.TryGetSource()) << "its source is kept from reuse";
}

TEST_F(AudioStreamsTest, LoopsOnAStartedSingleSoundOnlySwitchesLoopingOff) {
    auto sound = AudioController::PlaySound("A", StreamGroup::FX, 1.0f, true);
    // Clears earlier messages, so the one found below must come from the `Loops` call.
    h.Logs().Clear();
    // The sound was started as a looping single, not as a list, so no count of 3 is taken: the
    // call only ends the looping.
    sound.Loops(3);
    EXPECT_FALSE(sound.Loop());
    EXPECT_TRUE(h.Logs().Contains("Set repetitions not supported for started single play."));
}

}  // namespace

namespace {

// The framework's state may be reset while sounds play (tests do, a World's end does):
// no routine of a dropped stream may run on after.
TEST_F(AudioStreamsTest, ResetWhileListsAndFadesRunLeavesNoRoutineBehind) {
    // The endless list, the 2 second fades and the 5 second clip would all outlast the first
    // frames, so the reset comes while each is under way.
    auto list = Controller::Play({"A", "||0.2", "B"}).Loops(-1).Start();
    auto fading = AudioController::PlaySound("long");
    fading.FadeVolume(0.0f, 2.0f);
    AudioController::GetGroup(StreamGroup::MUSIC).SetVolume(0.0f, 2.0f);
    h.Step(5);
    Brenk::StaticState::ResetAll();
    // 120 frames are 2 seconds, enough for the list to reach further clips and for both fades to
    // run to their end if a routine were still alive.
    h.Step(120);
    EXPECT_FALSE(list.IsPlaying());
    EXPECT_FALSE(fading.IsPlaying());
}

}  // namespace
