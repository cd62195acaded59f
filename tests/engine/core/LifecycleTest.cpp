/*
 * Pins down when the world calls a component's hooks, using a Recorder that appends every call to
 * a vector the test compares as a whole. Activation and enabling take effect at once, while Start
 * and the updates run inside Harness::Step, and destruction waits for the end of that frame. The
 * later tests cover weak handles, application events and exceptions thrown from hooks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

// Records every lifecycle call as "<name>.<hook>".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& calls, std::string name) : log_(calls), name_(std::move(name)) {}
    int updates = 0;

private:
    void Add(const char* hook) { log_.push_back(name_ + "." + hook); }
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override {
        ++updates;
        Add("Update");
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

    // A reference, so the vector must outlive the component. The tests declare `calls` before the
    // Harness, which destroys the Harness first and keeps the vector valid for a hook that runs
    // during teardown.
    std::vector<std::string>& log_;
    std::string name_;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST(Lifecycle, OrderOfFirstFrameDisableAndDestroy) {
    Calls calls;
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& o = w.CreateObject("a");
    o.AddComponent<Recorder>(calls, "a");
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));

    h.Step();
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));

    calls.clear();
    // OnDisable and OnEnable come straight from SetActive; the Step in between adds nothing to the
    // log.
    o.SetActive(false);
    h.Step();
    o.SetActive(true);
    EXPECT_EQ(calls, (Calls{"a.OnDisable", "a.OnEnable"}));  // no second Awake, no Update while inactive

    calls.clear();
    w.Destroy(o);
    EXPECT_TRUE(calls.empty());  // nothing happens before the frame ends
    h.Step();
    // A destroyed object still gets its whole last frame: the updates come first, then OnDisable
    // and OnDestroy.
    EXPECT_EQ(calls, (Calls{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectGetsAwakeOnlyWhenFirstActivated) {
    Calls calls;
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& parent = w.CreateObject("p");
    parent.SetActive(false);
    // The child's own active flag is never touched; its parent's state alone holds back Awake.
    auto& child = w.CreateObject("c", &parent);
    child.AddComponent<Recorder>(calls, "c");
    h.Step(3);
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    // No Step is needed: activating the parent wakes the child inside the call.
    EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable"}));
}

TEST(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
    Calls calls;
    Testing::Harness h;
    World& w = h.GetWorld();
    struct Spawner : Component {
        // Set after AddComponent returns, which is early enough because Update first runs in Step.
        Calls* calls = nullptr;
        bool spawned = false;
        void Update() override {
            // Without this guard the second Step would create another object and mix its Awake and
            // OnEnable into the expected log.
            if (spawned) return;
            spawned = true;
            GetWorld().CreateObject("late").AddComponent<Recorder>(*calls, "late");
        }
    };
    auto& s = w.CreateObject("spawner").AddComponent<Spawner>();
    s.calls = &calls;
    h.Step();
    EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable"}));  // no LateUpdate before its Start
    calls.clear();
    h.Step();
    EXPECT_EQ(calls, (Calls{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentNeitherStartsNorUpdates) {
    Calls calls;
    Testing::Harness h;
    auto& r = h.GetWorld().CreateObject("a").AddComponent<Recorder>(calls, "a");
    r.SetEnabled(false);
    h.Step(2);
    EXPECT_EQ(r.updates, 0);
    // AddComponent had already run Awake and OnEnable before SetEnabled(false), so the log shows
    // those two and one OnDisable, but no Start.
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    r.SetEnabled(true);
    h.Step();
    EXPECT_EQ(r.updates, 1);
}

TEST(Lifecycle, WeakHandlesReadAsGoneAfterTheFrameEnds) {
    Calls calls;
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& o = w.CreateObject("a");
    auto& child = w.CreateObject("child", &o);
    auto& rec = child.AddComponent<Recorder>(calls, "child");
    // Taken while the objects live. After the Step below, `o`, `child` and `rec` dangle, so the
    // later checks go through these handles.
    Ref<GameObject> objRef = o.SelfRef();
    Ref<GameObject> childRef = child.SelfRef();
    Ref<Recorder> compRef = rec.SelfRef<Recorder>();

    w.Destroy(o);
    EXPECT_TRUE(objRef.Alive());
    // Destroy marks the object and its children at once, but the handles stay alive until the
    // frame ends.
    EXPECT_TRUE(o.IsDestroying());
    EXPECT_TRUE(child.IsDestroying());
    h.Step();
    EXPECT_FALSE(objRef.Alive());
    EXPECT_FALSE(childRef.Alive());
    EXPECT_FALSE(compRef.Alive());
    EXPECT_EQ(compRef.Get(), nullptr);
    EXPECT_EQ(w.FindObject("a"), nullptr);
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    Calls calls;
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& o = w.CreateObject("a");
    auto& rec = o.AddComponent<Recorder>(calls, "a");
    auto ref = rec.SelfRef<Recorder>();
    w.Destroy(rec);
    h.Step();
    EXPECT_FALSE(ref.Alive());
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    // Destroying a component removes it alone; its object can still be found by name.
    EXPECT_NE(w.FindObject("a"), nullptr);
}

TEST(Lifecycle, ThrowingUpdateIsLoggedAndOthersStillRun) {
    Calls calls;
    Testing::Harness h;
    World& w = h.GetWorld();
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    w.CreateObject("t").AddComponent<Thrower>();
    auto& r = w.CreateObject("r").AddComponent<Recorder>(calls, "r");
    h.Step(2);
    // Two updates in two frames show that the exception thrown beside it did not cut either frame
    // short.
    EXPECT_EQ(r.updates, 2);
    EXPECT_TRUE(h.Logs().Contains("boom", LogLevel::Exception));
}

TEST(Lifecycle, ApplicationEventsReachActiveComponents) {
    Testing::Harness h;
    World& w = h.GetWorld();
    struct Listener : Component {
        std::vector<std::string> got;
        void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { got.push_back("quit"); }
    };
    auto& l = w.CreateObject("l").AddComponent<Listener>();
    auto& off = w.CreateObject("off").AddComponent<Listener>();
    // Done before the first event, so this listener should receive none of the four.
    off.GetGameObject().SetActive(false);
    w.SendApplicationPause(true);
    w.SendApplicationFocus(false);
    w.SendApplicationPause(false);
    w.SendApplicationQuit();
    // The events arrive inside the Send calls, in order and without a Step.
    EXPECT_EQ(l.got, (std::vector<std::string>{"pause", "blur", "resume", "quit"}));
    EXPECT_TRUE(off.got.empty());
}

TEST(Lifecycle, ThrowingSomethingThatIsNoStdExceptionIsLoggedToo) {
    Testing::Harness h;
    struct OddThrower : Component {
        int updates = 0;
        void Update() override {
            ++updates;
            throw 42;
        }
    };
    auto& t = h.GetWorld().CreateObject("t").AddComponent<OddThrower>();
    // A second route for a throw: a frame hook, which belongs to no component.
    h.GetWorld().AddHook(FramePhase::LateUpdate, [] { throw 7; });
    h.Step(2);
    // The component is updated again in the second frame although it threw in the first.
    EXPECT_EQ(t.updates, 2);
    // An int has no what() to report, so the log gets a fixed text at level Error, where the
    // std::runtime_error above was logged as Exception.
    EXPECT_TRUE(h.Logs().Contains("unknown exception", LogLevel::Error));
    // The in-frame state must be cleared even when something threw during the frame.
    EXPECT_FALSE(h.GetWorld().InFrame());
}
