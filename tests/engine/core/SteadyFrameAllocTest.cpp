// Counts heap allocations made by steady frames. Lives in its own executable
// because it replaces the global allocation functions.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/testing/Harness.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace Engine;

namespace {

struct Spinner : Component {
    float angle = 0.0f;
    void Update() override {
        angle += GetWorld().GetTime().deltaTime;
        GetTransform().SetLocalRotation(angle);
    }
};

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
        if (i % 4 == 0) o.AddComponent<Waiter>();
    }
    Input& in = w.GetInput();
    h.Step(30);  // warm up: starts, list growth, first waits
    const long before = g_allocations.load();
    for (int i = 0; i < 120; ++i) {
        in.SetMousePosition({static_cast<float>(i), 10.0f});
        if (i % 10 == 0) in.PressMouse(0);
        if (i % 10 == 5) in.ReleaseMouse(0);
        in.PressKey(Key::Q);
        w.Tick(1.0f / 60.0f);
        in.ReleaseKey(Key::Q);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(w.Routines().RunningCount(), 50u);
}
