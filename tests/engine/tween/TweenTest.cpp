/*
 * Drives the tween system frame by frame and checks where the tweened values stand, which
 * callbacks have fired and which handles are still active. Most tests share a fixture with one
 * world, its tween system and two objects. They start tweens through the system, advance the world
 * in quarter-second frames and compare with values worked out by hand. A tween reads its start
 * value when it starts, so the order of creating it, moving its target and stepping matters
 * throughout. The last tests need no running frames and check the easing functions themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenSystem.h"

using namespace Engine;

namespace {

// Frames of a quarter second: sums are exact in binary, so ends land on whole frames.
constexpr float kFrame = 0.25f;

// Fade target that keeps the last alpha in a plain field, so tests can read it without going
// through the interface.
struct Fader : Component, IAlphaTarget {
    float alpha = 1.0f;
    int writes = 0;
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override {
        alpha = a;
        ++writes;
    }
};

class TweenTest : public ::testing::Test {
protected:
    // The members below are each built from an earlier one: world from harness, tween system from
    // world, objects from world. Reordering them would use a reference before it is set.
    Testing::Harness h;
    World& world = h.GetWorld();
    TweenSystem& tweens = TweenSystem::For(world);
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");

    // Advances by n quarter seconds, so Frames(4) is one second of unscaled time.
    void Frames(int n) { h.Step(n, kFrame); }
    float X(GameObject& o) { return o.GetTransform().LocalPosition().x; }
};

TEST_F(TweenTest, MoveLandsOnTargetAndCompletesOnce) {
    int completions = 0;
    Tween t = tweens.LocalMove(a, {100, 50, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Half of a linear 1 s move to 100 is 50. The next two frames finish it, and four more make
    // sure it doesn't complete again.
    Frames(2);
    EXPECT_FLOAT_EQ(X(a), 50.0f);
    EXPECT_TRUE(t.IsActive());
    Frames(2);
    EXPECT_EQ(a.GetTransform().LocalPosition(), Vec3(100, 50, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, AxisMovesLeaveOtherAxesToOthers) {
    a.GetTransform().SetLocalPosition({5, 7, 0});
    // The tween owns only y. When it writes, it has to keep the x the object has at that moment,
    // not the 5 it had at the start.
    tweens.LocalMoveY(a, -25.0f, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    a.GetTransform().SetLocalPosition({9, a.GetTransform().LocalPosition().y, 0});  // someone else moves x
    Frames(2);
    EXPECT_EQ(a.GetTransform().LocalPosition(), Vec3(9, -25, 0));
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensOnly) {
    bool scaledDone = false;
    bool realDone = false;
    bool realCall = false;
    tweens.LocalMoveX(a, 10.0f, 0.5f).OnComplete([&] { scaledDone = true; });
    tweens.LocalMoveX(b, 10.0f, 0.5f).SetUnscaledTime().OnComplete([&] { realDone = true; });
    tweens.DelayedCall(0.5f, [&] { realCall = true; }).SetUnscaledTime();
    // The next eight frames are 2 s of real time but no scaled time, so the unscaled tween and
    // call finish while the first move stays at 0.
    world.SetTimeScale(0.0f);
    Frames(8);
    EXPECT_FALSE(scaledDone);
    EXPECT_FLOAT_EQ(X(a), 0.0f);
    EXPECT_TRUE(realDone);
    EXPECT_FLOAT_EQ(X(b), 10.0f);
    EXPECT_TRUE(realCall);
    world.SetTimeScale(1.0f);
    // Two frames are the full 0.5 s of the scaled move, which had made no progress so far.
    Frames(2);
    EXPECT_TRUE(scaledDone);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    struct Case {
        bool complete;
        float x;
        int completions;
    };
    // Both cases kill the move halfway, at x = 5. Without completion x stays there and the
    // callback is silent; with it x jumps to 10 and the callback runs once.
    for (const Case c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
        // Back to 0 for each case, as the move starts from wherever the object is.
        a.GetTransform().SetLocalPosition({});
        int completions = 0;
        Tween t = tweens.LocalMoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        Frames(2);
        t.Kill(c.complete);
        Frames(4);
        EXPECT_FLOAT_EQ(X(a), c.x) << "complete=" << c.complete;
        EXPECT_EQ(completions, c.completions) << "complete=" << c.complete;
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, KillTweensOfTargetReachesSequencesAndSparesOthers) {
    int completions = 0;
    tweens.LocalMoveX(a, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    tweens.Scale(a, 2.0f, 1.0f);
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.LocalRotate(a, 90.0f, 1.0f));
    Tween other = tweens.LocalMoveX(b, 10.0f, 1.0f);
    Frames(1);
    EXPECT_TRUE(tweens.IsTweening(a));
    // Three are the move, the scale and the sequence. The rotation is inside the sequence, so it
    // is reached through it and not counted separately. All are completed, hence the end values
    // below.
    EXPECT_EQ(tweens.KillTweensOf(a, true), 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(X(a), 10.0f);
    EXPECT_FLOAT_EQ(a.GetTransform().LocalRotation(), 90.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(tweens.IsTweening(a));
    EXPECT_TRUE(other.IsActive());
    // Without the second argument the count is returned in the same way.
    EXPECT_EQ(tweens.KillTweensOf(b), 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, PlayAllLeavesTweensPausedBeforePauseAllPaused) {
    Tween early = tweens.LocalMoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear);
    Tween running = tweens.LocalMoveX(b, 10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    // Paused by hand before PauseAll, so PlayAll must leave it alone; only the tweens that
    // PauseAll itself stopped go on.
    early.Pause();
    tweens.PauseAll();
    std::vector<Tween> paused;
    // The list holds handles of both tweens, however they were paused. It is kept and used again
    // at the end.
    EXPECT_EQ(tweens.PausedTweens(paused), 2);
    Frames(2);
    EXPECT_FLOAT_EQ(X(a), 2.5f);
    EXPECT_FLOAT_EQ(X(b), 2.5f);
    tweens.PlayAll();
    // One frame adds 2.5 to the running move only: b goes to 5 and a stays at 2.5.
    Frames(1);
    EXPECT_FALSE(early.IsPlaying());
    EXPECT_TRUE(running.IsPlaying());
    EXPECT_FLOAT_EQ(X(a), 2.5f);
    EXPECT_FLOAT_EQ(X(b), 5.0f);
    // Playing a handle of the paused list resumes it whichever way it was paused.
    tweens.PauseAll();
    for (Tween& t : paused) t.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(X(a), 5.0f);
    EXPECT_FLOAT_EQ(X(b), 7.5f);
}

TEST_F(TweenTest, DestroyedTargetStopsWithoutTouchingIt) {
    int calls = 0;
    auto& doomed = world.CreateObject("doomed");
    auto& fader = doomed.AddComponent<Fader>();
    Tween move = tweens.LocalMoveX(doomed, 10.0f, 1.0f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    Tween fade = tweens.Fade(fader, 0.0f, 1.0f).OnComplete([&] { ++calls; });
    float seen = 0.0f;
    // A value tween has no target object of its own; the link ties its life to the doomed object.
    Tween linked = tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { seen = v; }).SetLink(doomed);
    Frames(1);
    // OnUpdate has already counted the first frame, so the check is that nothing is added after
    // the object is gone.
    const int before = calls;
    world.DestroyImmediate(doomed);
    Frames(4);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(calls, before);
    // The setter stopped being called before the end value, although the frames stepped cover the
    // full second.
    EXPECT_LT(seen, 1.0f);
}

TEST_F(TweenTest, FadeDrivesAlphaTarget) {
    auto& fader = a.AddComponent<Fader>();
    tweens.Fade(fader, 0.0f, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(fader.alpha, 0.5f);
    EXPECT_TRUE(tweens.IsTweening(fader));
    EXPECT_FALSE(tweens.IsTweening(a));  // a fade belongs to its component, not its object
    Frames(2);
    EXPECT_FLOAT_EQ(fader.alpha, 0.0f);
}

TEST_F(TweenTest, DelayReadsStartValueWhenTheTweenStarts) {
    // The delay takes two frames. The object is moved to 6 during it, so the tween runs from 6 to
    // 10 and is at 8 halfway.
    tweens.LocalMoveX(a, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(1);
    a.GetTransform().SetLocalPosition({6, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(X(a), 6.0f);  // delay just ended
    Frames(2);
    EXPECT_FLOAT_EQ(X(a), 8.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(X(a), 10.0f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        std::vector<float> xs;  // after each frame of 0.25 s, a 0.5 s tween 0 -> 10, 3 loops
    };
    // When a restart loop ends on a frame, x already shows the start of the next loop, so frame 2
    // reads 0 and not 10. A yoyo has no such jump: it turns at 10 and at 0. The third loop is the
    // last, so both stay at 10.
    const Case cases[] = {
        {LoopType::Restart, {5, 0, 5, 0, 5, 10, 10}},
        {LoopType::Yoyo, {5, 10, 5, 0, 5, 10, 10}},
    };
    for (const Case& c : cases) {
        a.GetTransform().SetLocalPosition({});
        int completions = 0;
        tweens.LocalMoveX(a, 10.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completions; });
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            Frames(1);
            EXPECT_FLOAT_EQ(X(a), c.xs[i]) << "yoyo=" << (c.type == LoopType::Yoyo) << " frame " << i;
        }
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsDoNotDriftOverManyUnevenFrames) {
    tweens.LocalMoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // 1000 frames of 0.125 s and 1000 of 0.3125 s: 437.5 s, half way through a backward leg.
    for (int i = 0; i < 1000; ++i) {
        h.Step(1, 0.125f);
        h.Step(1, 0.3125f);
    }
    // 437 whole legs are done, and legs counted from 0 run backwards when odd, so leg 437 goes
    // from 10 to 0. Half of it gives 5, and another quarter second 2.5. A rounding error that grew
    // with the frames would show here.
    EXPECT_NEAR(X(a), 5.0f, 1e-3f);
    h.Step(1, 0.25f);
    EXPECT_NEAR(X(a), 2.5f, 1e-3f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertCallbacksAndIntervals) {
    std::vector<std::string> log;
    // The timeline built below: "start" at 0, a's move from 0 to 1 s with b's move joined from 0
    // to 0.5 s, a pause until 1.5 s, its callback, then a's way back until 2 s. The inserted parts
    // use absolute times and don't push the end: the rotation runs from 0.25 to 0.5 s, the extra
    // callback sits at 0.75 s.
    Sequence s = tweens.CreateSequence();
    s.AppendCallback([&] { log.push_back("start"); })
        .Append(tweens.LocalMoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear))
        .Join(tweens.LocalMoveX(b, 20.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("after interval"); })
        .Append(tweens.LocalMoveX(a, 0.0f, 0.5f).SetEase(Ease::Linear))
        .Insert(0.25f, tweens.LocalRotate(b, 90.0f, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.75f, [&] { log.push_back("at 0.75"); })
        .OnComplete([&] { log.push_back("done"); });
    Frames(1);  // 0.25
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_FLOAT_EQ(X(a), 2.5f);
    EXPECT_FLOAT_EQ(X(b), 10.0f);
    // The rotation begins exactly at this time, so it has made no progress yet.
    EXPECT_FLOAT_EQ(b.GetTransform().LocalRotation(), 0.0f);
    Frames(1);  // 0.5
    EXPECT_FLOAT_EQ(X(b), 20.0f);
    EXPECT_FLOAT_EQ(b.GetTransform().LocalRotation(), 90.0f);
    Frames(2);  // 1.0
    EXPECT_FLOAT_EQ(X(a), 10.0f);
    // The callback at 0.75 s comes after "start" in the log although it was added last: time
    // decides, not the order of adding.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "at 0.75"}));
    Frames(2);  // 1.5: interval over
    EXPECT_FLOAT_EQ(X(a), 10.0f);
    EXPECT_EQ(log.back(), "after interval");
    Frames(1);  // 1.75
    EXPECT_FLOAT_EQ(X(a), 5.0f);
    Frames(1);  // 2.0
    EXPECT_FLOAT_EQ(X(a), 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "at 0.75", "after interval", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, RestartingSequenceRewindsChainedTweensOfOneTarget) {
    int callbacks = 0;
    // The two moves share one target: the first runs from 0 to 10, the second from 10 to 20. Going
    // back for the second loop has to leave x at the first move's start, 0, and not at the
    // second's, 10.
    Sequence s = tweens.CreateSequence();
    s.AppendCallback([&] { ++callbacks; })
        .Append(tweens.LocalMoveX(a, 10.0f, 0.5f).SetEase(Ease::Linear))
        .Append(tweens.LocalMoveX(a, 20.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2);
    // A loop's end is the next loop's start: at 1 s the target is back at 0.
    const float expected[] = {5, 10, 15, 0, 5, 10, 15, 20, 20};
    for (float x : expected) {
        Frames(1);
        EXPECT_FLOAT_EQ(X(a), x);
    }
    // Once for each of the two loops.
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, YoyoSequencePlaysBackwards) {
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.LocalMoveX(a, 10.0f, 0.5f).SetEase(Ease::Linear))
        .Append(tweens.LocalMoveX(a, 20.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // The second loop plays the timeline from its end, so the second move is undone first, 20 to
    // 10, then the first. With an even number of loops the sequence finishes where it began.
    const float expected[] = {5, 10, 15, 20, 15, 10, 5, 0};
    for (float x : expected) {
        Frames(1);
        EXPECT_FLOAT_EQ(X(a), x);
    }
    EXPECT_FALSE(s.IsActive());
}

// Callbacks at the start of a timeline fire once per pass, also when the pass starts on a
// frame boundary: a delay used up exactly, a nested sequence reached exactly, a restart loop.
TEST_F(TweenTest, StartCallbacksFireOncePerPassWhenFramesLandOnTheStart) {
    struct Case {
        const char* name;
        int expected;
        // Builds the sequence for one case; its callbacks count into the integer passed in, which
        // must outlive the sequence.
        std::function<Sequence(int&)> build;
    };
    const Case cases[] = {
        {"delay used up on a frame end", 1,
         [&](int& calls) {
             Sequence s = tweens.CreateSequence();
             // The delay ends with the second frame, so the callback at time 0 could be met both
             // on arrival and in the following frame. It must count once.
             return s.AppendCallback([&calls] { ++calls; }).AppendInterval(1.0f).SetDelay(0.5f);
         }},
        {"nested sequence reached on a frame end", 1,
         [&](int& calls) {
             Sequence inner = tweens.CreateSequence();
             inner.AppendCallback([&calls] { ++calls; }).AppendInterval(0.5f);
             Sequence outer = tweens.CreateSequence();
             // The inner sequence starts at 0.5 s, again the end of the second frame.
             return outer.AppendInterval(0.5f).Append(inner);
         }},
        {"nested sequence in a restarting parent", 3,
         [&](int& calls) {
             Sequence inner = tweens.CreateSequence();
             inner.AppendCallback([&calls] { ++calls; }).AppendInterval(0.5f);
             Sequence outer = tweens.CreateSequence();
             // One loop is 0.25 s + 0.5 s = 0.75 s, exactly three frames, so each of the three
             // loops fires the inner callback once.
             return outer.AppendInterval(0.25f).Append(inner).SetLoops(3);
         }},
        {"nested sequence in a yoyo parent", 2,
         [&](int& calls) {
             Sequence inner = tweens.CreateSequence();
             inner.AppendCallback([&calls] { ++calls; }).AppendInterval(0.5f);
             Sequence outer = tweens.CreateSequence();
             // The callback sits at 0.5 s of a 1 s pass: the forward pass crosses it once and the
             // backward pass once more.
             return outer.AppendInterval(0.5f).Append(inner).SetLoops(2, LoopType::Yoyo);
         }},
    };
    for (const Case& c : cases) {
        int calls = 0;
        Sequence s = c.build(calls);
        // 16 frames are 4 s; the longest case takes three loops of 0.75 s, 2.25 s.
        Frames(16);
        EXPECT_FALSE(s.IsActive()) << c.name;
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

// Completing an endless tween ends its current loop, at the loop's end value.
TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    // With 1 s loops, 2 frames stop in the middle of the first loop, 6 in the middle of the second
    // and 9 a quarter into the third. For a yoyo the second loop runs backwards, so its end value
    // is 0.
    struct Case {
        const char* name;
        LoopType type;
        int frames;        // of 0.25 s before the completion; loops are 1 s, 0 -> 10
        float expected;
        bool sequence;
        int startCalls = 0;  // a yoyo's backward leg passes the start callback on its way to the end
    };
    const Case cases[] = {
        {"restart, first loop", LoopType::Restart, 2, 10.0f, false},
        {"restart, third loop", LoopType::Restart, 9, 10.0f, false},
        {"yoyo, forward leg", LoopType::Yoyo, 2, 10.0f, false},
        {"yoyo, backward leg", LoopType::Yoyo, 6, 0.0f, false},
        {"restart sequence", LoopType::Restart, 6, 10.0f, true},
        {"yoyo sequence, backward leg", LoopType::Yoyo, 6, 0.0f, true, 1},
    };
    for (const Case& c : cases) {
        a.GetTransform().SetLocalPosition({});
        int starts = 0;
        int completions = 0;
        Tween t;
        if (c.sequence) {
            Sequence s = tweens.CreateSequence();
            s.AppendCallback([&] { ++starts; })
                .Append(tweens.LocalMoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear))
                .SetLoops(-1, c.type)
                .OnComplete([&] { ++completions; });
            // The sequence handle is kept as a plain tween handle, so both kinds are completed
            // through the same call.
            t = s;
        } else {
            t = tweens.LocalMoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, c.type).OnComplete([&] {
                ++completions;
            });
        }
        Frames(c.frames);
        // Start callbacks of the loops already played are taken off, leaving only those that
        // Complete itself sets off.
        const int startsBefore = starts;
        t.Complete();
        EXPECT_FLOAT_EQ(X(a), c.expected) << c.name;
        EXPECT_EQ(completions, 1) << c.name;
        EXPECT_EQ(starts - startsBefore, c.startCalls) << c.name << ": completing started another loop";
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
}

// A frame longer than a loop still plays the loops it jumps over.
TEST_F(TweenTest, LoopedSequencePlaysEveryLoopAFrameJumpsOver) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        int middles = 0;
        int ends = 0;
        Sequence s = tweens.CreateSequence();
        // 8 loops of 1/16 s: each 0.25 s frame covers four of them.
        s.AppendInterval(0.0625f).InsertCallback(0.03125f, [&] { ++middles; }).SetLoops(8, type).OnComplete([&] {
            ++ends;
        });
        Frames(1);
        // Four loops a frame give four middles. A backward loop crosses the callback at 0.03125 s
        // just as a forward one does, so both loop types count the same.
        EXPECT_EQ(middles, 4) << "yoyo=" << (type == LoopType::Yoyo);
        Frames(1);
        EXPECT_EQ(middles, 8) << "yoyo=" << (type == LoopType::Yoyo);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(s.IsActive());
    }
}

// A getter that throws is logged like a throwing setter: the tween starts from its default and
// the other tweens of the frame still run.
TEST_F(TweenTest, ThrowingGetterIsLoggedAndTheFrameGoesOn) {
    Fader& owner = a.AddComponent<Fader>();
    // Starts at -1, a value the tween never writes, so the checks below prove that the setter was
    // called.
    float set = -1.0f;
    tweens.To(owner, []() -> float { throw std::runtime_error("no value"); }, [&](float v) { set = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    tweens.LocalMoveX(b, 10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_TRUE(h.Logs().Contains("no value", LogLevel::Exception));
    EXPECT_FLOAT_EQ(X(b), 2.5f);
    // The failed getter leaves the default start of 0, so a quarter of the way to 1 is 0.25.
    EXPECT_FLOAT_EQ(set, 0.25f);
    Frames(3);
    EXPECT_FLOAT_EQ(set, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, StaleHandleNeverReachesTheSlotsNextTween) {
    // Ends in the next frame, which frees its slot while the handle is still held here.
    Tween first = tweens.DelayedCall(0.25f, [] {});
    Frames(1);
    EXPECT_FALSE(first.IsActive());
    int fired = 0;
    Tween second = tweens.DelayedCall(0.5f, [&] { ++fired; });  // reuses the freed slot
    // Both calls go through the old handle and must do nothing; if they reached the second call's
    // slot, it would not fire two frames later.
    first.Kill();
    first.Pause();
    Frames(2);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensMidPass) {
    // Declared before the tween is made, because the update callback captures it by reference and
    // kills through it.
    Tween self;
    int steps = 0;
    self = tweens.Value(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
        ++steps;
        self.Kill();
        // Also removes the 1 s call below, from inside the system's own update pass.
        tweens.KillAll();
        tweens.DelayedCall(0.25f, [&] { ++steps; });
    });
    tweens.DelayedCall(1.0f, [] {});
    Frames(1);
    EXPECT_EQ(steps, 1);
    // The one left is the call made inside the callback. It was not advanced in the frame that
    // made it, or its 0.25 s would be over and steps would be 2; it fires in the next frame.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Frames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, AddingARunningTweenToASequenceIsRefused) {
    Tween running = tweens.LocalMoveX(a, 10.0f, 1.0f);
    Frames(1);
    Sequence s = tweens.CreateSequence();
    // The tween has already played a frame, so the sequence turns it down with an error. It
    // carries on alone and still reaches 10.
    s.Append(running);
    EXPECT_TRUE(h.Logs().Contains("can't join", LogLevel::Error));
    EXPECT_TRUE(running.IsActive());
    Frames(4);
    EXPECT_FLOAT_EQ(X(a), 10.0f);
}

TEST(TweenSystems, EachWorldHasItsOwn) {
    Testing::Harness h1;
    Testing::Harness h2;
    TweenSystem& t1 = TweenSystem::For(h1.GetWorld());
    TweenSystem& t2 = TweenSystem::For(h2.GetWorld());
    EXPECT_EQ(TweenSystem::Find(h1.GetWorld()), &t1);
    EXPECT_EQ(TweenSystem::Find(h2.GetWorld()), &t2);
    auto& o = h1.GetWorld().CreateObject("o");
    t1.LocalMoveX(o, 10.0f, 0.25f);
    // A full second in the other world must not move this object; one frame of its own world
    // finishes the 0.25 s move.
    h2.Step(4, kFrame);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().x, 0.0f);
    h1.Step(1, kFrame);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().x, 10.0f);
}

TEST(TweenSystems, HandleOutlivingItsSystemReadsInactive) {
    // The system goes with its World.
    Tween t;
    {
        // The inner scope destroys the harness, and with it the World and the tween system, while
        // the handle declared outside lives on.
        Testing::Harness h;
        t = TweenSystem::For(h.GetWorld()).DelayedCall(1.0f, [] {});
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    // Killing through such a handle has to be a no-op.
    t.Kill();
}

// The ends are compared exactly, since a tween must land on its target without an error. Inputs
// outside 0 to 1 are clamped, so -3 reads as 0 and 7 as 1. Names are parsed back to the value they
// are listed with.
TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const EaseName& n : EaseNames()) {
        EXPECT_EQ(EaseValue(n.value, 0.0f), 0.0f) << n.name;
        EXPECT_EQ(EaseValue(n.value, 1.0f), 1.0f) << n.name;
        EXPECT_EQ(EaseValue(n.value, -3.0f), 0.0f) << n.name;
        EXPECT_EQ(EaseValue(n.value, 7.0f), 1.0f) << n.name;
        Ease parsed = Ease::Linear;
        EXPECT_TRUE(ParseEase(n.name, parsed));
        EXPECT_EQ(parsed, n.value);
    }
    // A value added to Ease without an entry in the name table makes these sizes differ.
    EXPECT_EQ(EaseNames().size(), static_cast<std::size_t>(Ease::Count));
    // A failed parse must leave the output as it was, so it is seeded with a value other than the
    // Linear used above.
    Ease untouched = Ease::OutBack;
    EXPECT_FALSE(ParseEase("Wobbly", untouched));
    EXPECT_EQ(untouched, Ease::OutBack);
}

TEST(Easing, KnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float value;
    };
    // Worked by hand: InQuad is t squared, 0.25 at 0.5, and OutQuad mirrors it, 1 - 0.25 = 0.75.
    // InSine is 1 - cos(45 degrees) = 0.29289. InBounce is 1 minus OutBounce at the mirrored time,
    // 1 - 0.765625 = 0.234375. The InOut curves are symmetric, so they pass 0.5 in the middle.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},  {Ease::InSine, 0.5f, 0.29289f},   {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f}, {Ease::InOutBack, 0.5f, 0.5f},    {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-4f) << static_cast<int>(c.ease);
    // Back and elastic overshoot: below 0 early, above 1 late.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
}

}  // namespace
