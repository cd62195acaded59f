// Hooks that destroy objects or components at once while the engine walks a
// tree (activation, deactivation, destruction) must neither skip nor free what
// the walk still looks at.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

using Calls = std::vector<std::string>;

// Records its hooks and runs an optional action in one of them.
class Probe : public Component {
public:
    Probe(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    std::function<void()> onAwake, onEnable, onDisable, onDestroy;

private:
    void Awake() override { Run("Awake", onAwake); }
    void OnEnable() override { Run("OnEnable", onEnable); }
    void OnDisable() override { Run("OnDisable", onDisable); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }
    void Run(const char* hook, std::function<void()>& action) {
        calls_.push_back(name_ + "." + hook);
        if (action) std::exchange(action, nullptr)();
    }

    Calls& calls_;
    std::string name_;
};

int Count(const Calls& calls, const std::string& entry) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), entry));
}

}  // namespace

// A hook that destroys its own object at once while that object is being destroyed:
// every component still gets its OnDestroy once, and nothing reads freed memory.
TEST(Reentrancy, DestroyImmediateOfTheDyingObjectFromItsHooks) {
    struct Case {
        const char* hook;
        bool deferred;  // Destroy at the frame's end, else DestroyImmediate
    };
    for (const Case c : {Case{"OnDisable", true}, Case{"OnDestroy", true}, Case{"OnDisable", false},
                         Case{"OnDestroy", false}}) {
        SCOPED_TRACE(std::string(c.hook) + (c.deferred ? " deferred" : " immediate"));
        Calls calls;
        Testing::Harness h;
        World& w = h.GetWorld();
        auto& o = w.CreateObject("o");
        auto& a = o.AddComponent<Probe>(calls, "a");
        o.AddComponent<Probe>(calls, "b");
        w.CreateObject("child", &o).AddComponent<Probe>(calls, "c");
        auto again = [&w, &o] { w.DestroyImmediate(o); };
        (std::string(c.hook) == "OnDisable" ? a.onDisable : a.onDestroy) = again;
        const Ref<GameObject> ref = o.SelfRef();
        if (c.deferred) {
            w.Destroy(o);
            h.Step();
        } else {
            w.DestroyImmediate(o);
        }
        EXPECT_FALSE(ref.Alive());
        for (const char* name : {"a", "b", "c"}) EXPECT_EQ(Count(calls, std::string(name) + ".OnDestroy"), 1) << name;
        h.Step();
    }
}

// A child's hook destroying its dying parent at once changes nothing: the parent goes once.
TEST(Reentrancy, ChildDestroyingItsDyingParent) {
    Calls calls;
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& parent = w.CreateObject("p");
    parent.AddComponent<Probe>(calls, "p");
    auto& child = w.CreateObject("c", &parent);
    child.AddComponent<Probe>(calls, "c").onDestroy = [&w, &parent] { w.DestroyImmediate(parent); };
    w.CreateObject("d", &parent).AddComponent<Probe>(calls, "d");
    w.Destroy(parent);
    h.Step();
    for (const char* name : {"p", "c", "d"}) EXPECT_EQ(Count(calls, std::string(name) + ".OnDestroy"), 1) << name;
}

// Destroying at once during an activation walk must not make the walk skip the next
// component or child, nor touch what was freed; the destruction happens once the walk ends.
TEST(Reentrancy, DestroyImmediateDuringActivationWalk) {
    Calls calls;
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& root = w.CreateObject("root");
    root.SetActive(false);
    auto& self = root.AddComponent<Probe>(calls, "self");
    root.AddComponent<Probe>(calls, "next");
    auto& first = w.CreateObject("first", &root);
    first.AddComponent<Probe>(calls, "first");
    auto& second = w.CreateObject("second", &root);
    auto& third = w.CreateObject("third", &root);
    third.AddComponent<Probe>(calls, "third");
    auto& grandchild = w.CreateObject("grandchild", &second);
    // The first component destroys itself in Awake; the grandchild destroys its parent
    // and the earlier sibling.
    self.onAwake = [&w, &self] { w.DestroyImmediate(self); };
    grandchild.AddComponent<Probe>(calls, "grandchild").onAwake = [&w, &second, &first] {
        w.DestroyImmediate(second);
        w.DestroyImmediate(first);
    };
    const Ref<GameObject> secondRef = second.SelfRef();

    root.SetActive(true);

    EXPECT_EQ(Count(calls, "next.Awake"), 1);
    EXPECT_EQ(Count(calls, "next.OnEnable"), 1);
    EXPECT_EQ(Count(calls, "third.Awake"), 1);
    EXPECT_EQ(Count(calls, "self.OnDestroy"), 1);
    EXPECT_EQ(Count(calls, "grandchild.OnDestroy"), 1);
    EXPECT_EQ(Count(calls, "first.OnDestroy"), 1);
    EXPECT_FALSE(secondRef.Alive());
    EXPECT_EQ(root.ChildCount(), 1u);
    EXPECT_EQ(root.ComponentCount(), 1u);
    h.Step();
}

// A component added to an active object that destroys itself at once in Awake.
TEST(Reentrancy, ComponentDestroyingItselfInAwakeWhenAdded) {
    struct SelfDestroyer : Component {
        void Awake() override { GetWorld().DestroyImmediate(*this); }
        void OnEnable() override { ++enables; }
        int enables = 0;
    };
    Testing::Harness h;
    auto& o = h.GetWorld().CreateObject("o");
    o.AddComponent<SelfDestroyer>();
    EXPECT_EQ(o.ComponentCount(), 0u);
    EXPECT_EQ(o.GetComponent<SelfDestroyer>(), nullptr);
    h.Step();
}

// A hook that switches the dying object off and on again while it is destroyed
// must not leave a destroyed component in the frame's update list.
TEST(Reentrancy, ReactivationWhileBeingDestroyed) {
    struct Case {
        const char* name;
        bool wholeObject;  // else only the component is destroyed
    };
    for (const Case c : {Case{"object", true}, Case{"component", false}}) {
        SCOPED_TRACE(c.name);
        Calls calls;
        Testing::Harness h;
        World& w = h.GetWorld();
        const std::size_t before = w.LiveComponentCount();
        auto& o = w.CreateObject("o");
        auto& probe = o.AddComponent<Probe>(calls, "p");
        probe.onDisable = [&o] {
            o.SetActive(false);
            o.SetActive(true);
        };
        h.Step();
        if (c.wholeObject)
            w.Destroy(o);
        else
            w.Destroy(probe);
        h.Step();
        EXPECT_EQ(Count(calls, "p.OnDestroy"), 1);
        EXPECT_EQ(Count(calls, "p.OnEnable"), Count(calls, "p.OnDisable"));
        EXPECT_EQ(w.LiveComponentCount(), before);
        h.Step(2);  // a destroyed component left in the update list would be called here
    }
}

// Application events are sent between frames; a handler that switches other objects
// off or destroys them must not make the others miss the event or get it twice.
TEST(Reentrancy, ApplicationEventHandlerThatRemovesOthers) {
    struct Listener : Component {
        std::function<void()> action;
        int pauses = 0;
        void OnApplicationPause(bool) override {
            ++pauses;
            if (action) std::exchange(action, nullptr)();
        }
    };
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        Testing::Harness h;
        World& w = h.GetWorld();
        auto& a = w.CreateObject("a").AddComponent<Listener>();
        auto& b = w.CreateObject("b").AddComponent<Listener>();
        auto& c = w.CreateObject("c").AddComponent<Listener>();
        auto& d = w.CreateObject("d").AddComponent<Listener>();
        h.Step();
        GameObject& bObject = b.GetGameObject();
        a.action = [&w, &bObject, destroy] {
            if (destroy)
                w.DestroyImmediate(bObject);
            else
                bObject.SetActive(false);
        };
        w.SendApplicationPause(true);
        EXPECT_EQ(a.pauses, 1);
        EXPECT_EQ(c.pauses, 1);
        EXPECT_EQ(d.pauses, 1);
        if (!destroy) {
            EXPECT_EQ(b.pauses, 0);
        }
        h.Step();
    }
}

// A child that tries to leave its dying parent from a destruction hook stays and goes
// with the tree; its siblings are not skipped and every handle reads as gone.
TEST(Reentrancy, ReparentingOutOfADyingTreeIsRefused) {
    Calls calls;
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& parent = w.CreateObject("p");
    auto& first = w.CreateObject("first", &parent);
    auto& second = w.CreateObject("second", &parent);
    auto& third = w.CreateObject("third", &parent);
    first.AddComponent<Probe>(calls, "first").onDestroy = [&first] { first.SetParent(nullptr); };
    second.AddComponent<Probe>(calls, "second");
    third.AddComponent<Probe>(calls, "third").onDisable = [&third] { third.SetParent(nullptr); };
    const std::vector<Ref<GameObject>> refs{first.SelfRef(), second.SelfRef(), third.SelfRef()};
    w.Destroy(parent);
    h.Step();
    for (const char* name : {"first", "second", "third"})
        EXPECT_EQ(Count(calls, std::string(name) + ".OnDestroy"), 1) << name;
    for (const auto& ref : refs) EXPECT_FALSE(ref.Alive());
    EXPECT_EQ(w.FindObject("first"), nullptr);
    EXPECT_EQ(w.FindObject("third"), nullptr);
    EXPECT_TRUE(h.Logs().Contains("being destroyed", LogLevel::Error));
    h.Step();
}

// A child that moves itself out from under its parent in a hook of the parent's
// (de)activation must not make the walk skip its next sibling.
TEST(Reentrancy, ChildLeavingDuringActivationWalkSkipsNoSibling) {
    for (const bool activating : {true, false}) {
        SCOPED_TRACE(activating ? "activating" : "deactivating");
        Calls calls;
        Testing::Harness h;
        World& w = h.GetWorld();
        auto& parent = w.CreateObject("p");
        if (activating) parent.SetActive(false);
        auto& mover = w.CreateObject("mover", &parent);
        auto& next = w.CreateObject("next", &parent);
        auto& probe = mover.AddComponent<Probe>(calls, "mover");
        next.AddComponent<Probe>(calls, "next");
        (activating ? probe.onAwake : probe.onDisable) = [&mover] { mover.SetParent(nullptr); };
        parent.SetActive(activating);
        EXPECT_EQ(mover.Parent(), nullptr);
        EXPECT_EQ(next.ActiveInHierarchy(), activating);
        EXPECT_EQ(Count(calls, activating ? "next.OnEnable" : "next.OnDisable"), 1);
        h.Step();
    }
}

// Destroying at once what the walk does not stand on still happens at once: a panel
// that clears its list in OnEnable sees the children gone right away.
TEST(Reentrancy, ClearingChildrenAtOnceFromOnEnable) {
    struct Clearer : Component {
        std::size_t seenAfterClear = 99;
        void OnEnable() override {
            GameObject& self = GetGameObject();
            for (int guard = 0; self.ChildCount() > 0 && guard < 100; ++guard) GetWorld().DestroyImmediate(*self.Child(0));
            seenAfterClear = self.ChildCount();
        }
    };
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& panel = w.CreateObject("panel");
    panel.SetActive(false);
    auto& clearer = panel.AddComponent<Clearer>();
    for (int i = 0; i < 3; ++i) w.CreateObject("row", &panel);
    panel.SetActive(true);
    EXPECT_EQ(clearer.seenAfterClear, 0u);
    EXPECT_EQ(panel.ChildCount(), 0u);
}
