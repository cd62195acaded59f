// Counts heap allocations of steady frames with animators changing state and
// raising events, looping particles and skeletons. Own executable: it replaces
// the global allocation functions.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/testing/Harness.h"
#include "engine/testing/AllocationCounter.h"

using namespace Engine;

namespace {

// Go moves Open to Shut, and Shut returns by itself after one pass of 0.1 seconds, so state
// changes go on through the measured frames. Both states raise Tick.
const char* kBlink = R"({"name": "blink", "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Level", "type": "Float"}],
  "states": [{"name": "Open", "length": 0.2, "loop": true, "events": [{"time": 0.1, "function": "Tick"}]},
             {"name": "Shut", "length": 0.1, "events": [{"time": 0.05, "function": "Tick"}]}],
  "transitions": [{"from": "Open", "to": "Shut", "conditions": [{"parameter": "Go"}]},
                  {"from": "Shut", "to": "Open", "exitTime": 1}]})";

struct Driver : Component {
    int ticks = 0;
    int frame = 0;
    void Awake() override { AnimationEvents::On(GetGameObject()).Register("Tick", *this, &Driver::Tick); }
    void Tick() { ++ticks; }
    void Update() override {
        // The result is used without a null check, so a Driver needs an Animator on the same
        // object.
        auto* a = GetGameObject().GetComponent<Animator>();
        // Frames 61 to 300 are measured, which hold 34 multiples of 7, so each animator gets 34
        // triggers.
        if (++frame % 7 == 0) a->SetTrigger("Go");
        // No transition reads Level; it is here for the cost of setting a parameter every frame.
        a->SetFloat("Level", static_cast<float>(frame));
    }
};

}  // namespace

TEST(AnimationFrames, SteadyFramesAllocateNothing) {
    // Captured log lines would have to be stored, which could add allocations to the count.
    Testing::Harness h({.captureLogs = false});
    World& w = h.GetWorld();
    auto controller = AnimatorController::FromJsonText(kBlink, "blink.json");
    ASSERT_NE(controller, nullptr);
    auto skeleton = std::make_shared<SkeletonData>();
    skeleton->animations = {{"Idle", 0.3f}};
    int completes = 0;
    std::vector<Driver*> drivers;
    for (int i = 0; i < 50; ++i) {
        auto& o = w.CreateObject("o");
        o.AddComponent<Animator>().SetController(controller);
        drivers.push_back(&o.AddComponent<Driver>());
        auto& p = o.AddComponent<ParticleSystem>();
        p.loop = true;
        p.rate = 30.0f;
        p.burst = 3;
        p.lifetime = 0.5f;
        p.Play();
        auto& s = o.AddComponent<SkeletonAnimation>();
        s.SetSkeleton(skeleton);
        s.State().SetAnimation(0, "Idle", true);
        s.State().Complete.Connect([&completes](int, const std::string&) { ++completes; });
    }
    h.Step(60);  // warm up: starts, particle counts settle
    const long before = Engine::Testing::AllocationCount();
    h.Step(240);
    EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
    // Zero allocations would also be the result if nothing ran, so this and the next check prove
    // that events and loops took place. Three loops on each of the 50 skeletons already give 150
    // completions.
    EXPECT_GT(drivers[0]->ticks, 10);
    EXPECT_GT(completes, 100);
}
