// Counts heap allocations made by frames with running tweens. Lives in its own
// executable because it counts every allocation of the program.
#include <gtest/gtest.h>


#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenSystem.h"
#include "engine/testing/AllocationCounter.h"

using namespace Engine;

namespace {

// Smallest possible fade target: it just stores the value, so it adds no allocation of its own.
struct Fader : Component, IAlphaTarget {
    float alpha = 1.0f;
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

}  // namespace

TEST(TweenFrames, ThreeHundredRunningTweensAllocateNothing) {
    Testing::Harness h({.captureLogs = false});
    World& w = h.GetWorld();
    TweenSystem& tweens = TweenSystem::For(w);
    int updates = 0;
    float sink = 0.0f;
    // 60 rounds of five top-level tweens make the 300 asserted below: move, scale, fade, value and
    // sequence. The rotation and the anchored move count as part of their sequence. The loops are
    // endless, so none finishes while allocations are counted.
    for (int i = 0; i < 60; ++i) {
        auto& o = w.CreateObject("o");
        auto& f = o.AddComponent<Fader>();
        tweens.LocalMove(o, {100, 50, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
        tweens.Scale(o, 1.2f, 0.7f).SetLoops(-1).OnUpdate([&updates] { ++updates; });
        tweens.Fade(f, 0.0f, 0.3f).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
        tweens.Value(0.0f, 1.0f, 0.4f, [&sink](float v) { sink = v; }).SetLoops(-1).SetEase(Ease::InOutElastic);
        Sequence s = tweens.CreateSequence();
        s.Append(tweens.LocalRotate(o, 90.0f, 0.2f))
            .AppendInterval(0.1f)
            .AppendCallback([&updates] { ++updates; })
            .Join(tweens.AnchoredMove(o, {5, 5}, 0.2f))
            .SetLoops(-1, i % 2 == 0 ? LoopType::Restart : LoopType::Yoyo);
    }
    // The counter is read only after these frames, so one-time allocations of the first frames
    // stay out of the result.
    h.Step(10);  // warm up
    ASSERT_EQ(tweens.ActiveCount(), 300u);
    const long before = Engine::Testing::AllocationCount();
    for (int i = 0; i < 240; ++i) {
        // Pausing and resuming fall inside the counted frames, so they must not allocate either.
        if (i == 100) tweens.PauseAll();
        if (i == 110) tweens.PlayAll();
        // 240 frames of 1/60 s are 4 s, less ten paused frames, enough for each loop to wrap
        // several times.
        w.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
    EXPECT_EQ(tweens.PlayingCount(), 300u);
    // Shows that callbacks really ran and the count was not taken from idle frames.
    EXPECT_GT(updates, 0);
}
