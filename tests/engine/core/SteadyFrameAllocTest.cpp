// Counts heap allocations made by steady frames. Lives in its own executable
// because it counts every allocation of the program.
#include <gtest/gtest.h>


#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/testing/Harness.h"
#include "engine/testing/AllocationCounter.h"

using namespace Engine;

namespace {

struct Spinner : Component {
    float angle = 0.0f;
    void Update() override {
        angle += GetWorld().GetTime().deltaTime;
        GetTransform().SetLocalRotation(angle);
    }
};

// Goes round all five kinds of wait without end, so the measured frames suspend and resume the
// routine through each of them and its count stays constant.
struct Waiter : Component {
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        for (;;) {
            co_await WaitSeconds{0.05f};
            co_await NextFrame{};
            co_await WaitRealSeconds{0.02f};
            co_await EndOfFrame{};
            co_await NextFixedStep{};
        }
    }
};

}  // namespace

TEST(SteadyFrames, AllocateNothing) {
    Testing::Harness h({.captureLogs = false});
    World& w = h.GetWorld();
    for (int i = 0; i < 200; ++i) {
        auto& o = w.CreateObject("o");
        o.AddComponent<Spinner>();
        // Every fourth of the 200 objects gets a routine, which makes the 50 still running at the
        // end.
        if (i % 4 == 0) o.AddComponent<Waiter>();
    }
    Input& in = w.GetInput();
    h.Step(30);  // warm up: starts, list growth, first waits
    // The counter covers the whole program, setup included, so only the difference from here on
    // matters.
    const long before = Engine::Testing::AllocationCount();
    for (int i = 0; i < 120; ++i) {
        in.SetMousePosition({static_cast<float>(i), 10.0f});
        // The button goes down in frames 0, 10, 20 and up in 5, 15, 25, while the mouse moves and
        // Q is tapped every frame. Input changes are thus part of what must not allocate.
        if (i % 10 == 0) in.PressMouse(0);
        if (i % 10 == 5) in.ReleaseMouse(0);
        in.PressKey(Key::Q);
        w.Tick(1.0f / 60.0f);
        in.ReleaseKey(Key::Q);
    }
    EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
    EXPECT_EQ(w.Routines().RunningCount(), 50u);
}
