// Steady frames of 16 playing streams and 4 clip lists allocate nothing.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/testing/AllocationCounter.h"
#include "framework/audio/AudioController.h"
#include "tests/framework/audio/AudioFixture.h"

namespace {

using Brenk::AudioController;
using Brenk::StreamGroup;

class AudioAllocTest : public AudioTest::AudioFixture {};

TEST_F(AudioAllocTest, SteadyFramesWithSixteenStreamsAndFourClipListsAllocateNothing) {
    sounds.Add("tick", 0.05f);
    std::vector<Brenk::Audio::PlayingSound> playing;
    for (int i = 0; i < 12; ++i) playing.push_back(AudioController::PlaySound("long", StreamGroup::FX, 1.0f, true));
    // Clip lists that keep stepping: clips end and pauses pass inside the measured frames.
    for (int i = 0; i < 4; ++i)
        playing.push_back(Controller::Play({"tick", "||0.02", "tick", "||0.03"}).Loops(-1).LikeVoice().Start());
    auto& fx = AudioController::GetGroup(StreamGroup::FX);
    fx.HandleTimeScale(true);
    fx.SetVolume(0.2f, 1.0f);  // a fade running through the frames
    h.Step(30);                // warm-up: every routine has waited once
    const long before = Engine::Testing::AllocationCount();
    h.Step(120);
    EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
    for (const auto& sound : playing) EXPECT_TRUE(sound.IsPlaying());
}

}  // namespace
