// Particles and the skeletal-animation stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

// Traces one effect through its life. Emission lasts 0.5 s and each particle lives 0.75 s, so
// IsEmitting turns false well before IsPlaying does.
TEST(Particles, PlayEmitsABurstThenARateAndStopsAfterItsDuration) {
    Testing::Harness h;
    auto& o = h.GetWorld().CreateObject("effect");
    o.GetTransform().SetPosition({200, 100, 0});
    auto& p = o.AddComponent<ParticleSystem>();
    p.burst = 5;
    p.rate = 8.0f;
    p.duration = 0.5f;
    p.lifetime = 0.75f;
    p.speed = 100.0f;
    p.spread = 0.0f;  // straight up
    p.Play();
    EXPECT_EQ(p.ParticleCount(), 5u);
    EXPECT_EQ(p.Particles()[0].position, Vec3(200, 100, 0));
    p.Simulate(0.25f);
    // A rate of 8 per second over 0.25 s adds 2 to the burst of 5.
    EXPECT_EQ(p.ParticleCount(), 7u);
    // With no spread, 100 units per second for 0.25 s lifts the particle 25 units from y = 100,
    // and x stays put.
    EXPECT_NEAR(p.Particles()[0].position.y, 125.0f, 1e-3f);
    EXPECT_NEAR(p.Particles()[0].position.x, 200.0f, 1e-3f);
    p.Simulate(0.25f);
    EXPECT_EQ(p.ParticleCount(), 9u);
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_TRUE(p.IsPlaying());  // its particles still fly
    // By now the burst is 1.0 s old and the first pair at least 0.75 s, so both have used up their
    // lifetime. The pair from the second step is younger and survives.
    p.Simulate(0.5f);            // the burst and the first pair die
    EXPECT_EQ(p.ParticleCount(), 2u);
    p.Simulate(0.5f);
    EXPECT_EQ(p.ParticleCount(), 0u);
    EXPECT_FALSE(p.IsPlaying());
}

TEST(Particles, StopClearEmitAndMoveThenReplay) {
    Testing::Harness h;
    auto& o = h.GetWorld().CreateObject("effect");
    auto& p = o.AddComponent<ParticleSystem>();
    p.loop = true;
    p.rate = 4.0f;
    p.maxParticles = 6;
    p.Play();
    p.Simulate(0.5f);
    // 4 per second for 0.5 s gives exactly 2, so the default burst adds nothing.
    EXPECT_EQ(p.ParticleCount(), 2u);
    p.Stop();
    EXPECT_FALSE(p.IsPlaying());
    p.Simulate(0.5f);
    EXPECT_EQ(p.ParticleCount(), 2u);  // no new ones; the old ones live on
    p.Clear();
    EXPECT_EQ(p.ParticleCount(), 0u);
    o.GetTransform().SetPosition({50, 60, 0});
    p.Emit(10);
    EXPECT_EQ(p.ParticleCount(), 6u);  // capped
    // Particles take the emitter's position at the moment they are emitted, so even the last of
    // the six starts at the new place.
    EXPECT_EQ(p.Particles()[5].position, Vec3(50, 60, 0));
    EXPECT_FALSE(p.IsPlaying());
    p.Stop(true);
    p.Play();
    h.Step(1, 0.25f);  // driven by frames too
    EXPECT_TRUE(p.IsPlaying());
    // One frame of 0.25 s at 4 per second gives 1. The six particles emitted by hand must be gone
    // by then, or the count would be higher.
    EXPECT_EQ(p.ParticleCount(), 1u);
}

class SkeletonTest : public ::testing::Test {
protected:
    Testing::Harness h;
    // Members are initialised in declaration order, so the harness has to stay above this
    // reference into its world.
    SkeletonAnimation& finger = h.GetWorld().CreateObject("finger").AddComponent<SkeletonAnimation>();
    std::vector<std::string> completes;

    void SetUp() override {
        auto data = std::make_shared<SkeletonData>();
        data->name = "finger";
        data->animations = {{"Double_Tap", 0.5f}, {"Idle", 0.25f}};
        finger.SetSkeleton(data);
        finger.State().Complete.Connect(
            [this](int track, const std::string& name) { completes.push_back(std::to_string(track) + ":" + name); });
    }
};

TEST_F(SkeletonTest, OnceCompletesAfterItsLengthAndHolds) {
    ASSERT_TRUE(finger.State().SetAnimation(0, "Double_Tap", false));
    // A zero step applies the pose without using up track time.
    finger.Advance(0.0f);  // pose at once
    EXPECT_EQ(finger.State().TrackTime(0), 0.0f);
    h.Step(1, 0.25f);
    EXPECT_TRUE(completes.empty());
    h.Step(1, 0.25f);
    EXPECT_EQ(completes, std::vector<std::string>{"0:Double_Tap"});
    h.Step(4, 0.25f);
    EXPECT_EQ(completes.size(), 1u);
    EXPECT_TRUE(finger.State().IsComplete(0));
    // Time stops at the animation's length: the four extra frames neither move it past 0.5 nor
    // report a second completion.
    EXPECT_EQ(finger.State().TrackTime(0), 0.5f);
}

TEST_F(SkeletonTest, LoopCompletesEveryPassAndTracksAreIndependent) {
    finger.State().SetAnimation(0, "Idle", true);
    finger.State().SetAnimation(2, "Double_Tap", false);
    for (int i = 0; i < 4; ++i) finger.Advance(0.25f);
    // Idle lasts 0.25 s and ends on each of the four steps. Double_Tap lasts 0.5 s and ends on the
    // second, where the lower track reports first.
    EXPECT_EQ(completes, (std::vector<std::string>{"0:Idle", "0:Idle", "2:Double_Tap", "0:Idle", "0:Idle"}));
    EXPECT_EQ(finger.State().Current(1), nullptr);
    finger.State().ClearTrack(0);
    // The cleared loop reports nothing more, and the one-shot on track 2 has already reported, so
    // the count stays at 5.
    finger.Advance(1.0f);
    EXPECT_EQ(completes.size(), 5u);
}

// A refused request returns false and leaves the track empty, whether the name is unknown or the
// track index is negative.
TEST_F(SkeletonTest, UnknownAnimationIsRefused) {
    EXPECT_FALSE(finger.State().SetAnimation(0, "Wave", true));
    EXPECT_FALSE(finger.State().SetAnimation(-1, "Idle", true));
    EXPECT_TRUE(h.Logs().Contains("no animation 'Wave'", LogLevel::Warning));
    EXPECT_EQ(finger.State().Current(0), nullptr);
}

}  // namespace
