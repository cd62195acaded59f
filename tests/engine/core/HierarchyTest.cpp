/*
 * Exercises the object tree of a World: lookups by name, path, tag and component type, sibling
 * order, reparenting, activity and the objects revision. Each test builds a small tree in a
 * Harness of its own, so no state passes between them. Activity runs through most of it: an object
 * counts as active only if its parents are too, searches made on the World skip inactive objects
 * unless told otherwise, and searches by name from an object still find them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {
struct Marker : Component {
    int value = 0;
};
// Has no members, so a lookup can tell it from Marker by its type alone.
struct Other : Component {};
}  // namespace

TEST(Hierarchy, FindByNameAndPathIncludingInactive) {
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& root = w.CreateObject("Root");
    auto& a = w.CreateObject("A", &root);
    auto& b = w.CreateObject("B", &a);
    // Only A is switched off, but B below it becomes inactive in the hierarchy with it. That is
    // why the World's search for B fails until A is on again.
    a.SetActive(false);
    EXPECT_EQ(root.Find("A"), &a);
    EXPECT_EQ(root.Find("A/B"), &b);
    EXPECT_EQ(root.Find("A/C"), nullptr);
    EXPECT_EQ(root.FindDeep("B"), &b);
    // The full path starts with the root's own name, while Find takes a path relative to the
    // object it is called on and leaves that name out.
    EXPECT_EQ(b.Path(), "Root/A/B");
    // The world's search sees active objects only.
    EXPECT_EQ(w.FindObject("B"), nullptr);
    a.SetActive(true);
    EXPECT_EQ(w.FindObject("B"), &b);
    EXPECT_EQ(w.FindObject("Root/A/B"), &b);
}

TEST(Hierarchy, SiblingOrderAndReparenting) {
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& p = w.CreateObject("P");
    auto& x = w.CreateObject("x", &p);
    auto& y = w.CreateObject("y", &p);
    auto& z = w.CreateObject("z", &p);
    EXPECT_EQ(z.SiblingIndex(), 2);
    // The order goes from x, y, z to z, x, y here, and to z, y, x once x is made last. That leaves
    // y at index 1.
    z.SetAsFirstSibling();
    EXPECT_EQ(p.Child(0), &z);
    EXPECT_EQ(p.Child(1), &x);
    x.SetAsLastSibling();
    EXPECT_EQ(p.Child(2), &x);
    EXPECT_EQ(y.SiblingIndex(), 1);

    auto& q = w.CreateObject("Q");
    q.GetTransform().SetPosition({100, 50, 0});
    // P is moved while y is its child, so y follows. Its local 5 on top of P's 10 gives a world x
    // of 15.
    p.GetTransform().SetPosition({10, 10, 0});
    y.GetTransform().SetLocalPosition({5, 5, 0});
    y.SetParent(&q);  // keeps its world place
    EXPECT_EQ(y.Parent(), &q);
    EXPECT_EQ(p.ChildCount(), 2u);
    EXPECT_FLOAT_EQ(y.GetTransform().Position().x, 15.0f);
    // Q stands at 100, so keeping the world x of 15 needs a local x of 15 - 100 = -85.
    EXPECT_FLOAT_EQ(y.GetTransform().LocalPosition().x, -85.0f);
    // x is still a child of P, so P under x would close a loop. The call leaves P a root.
    p.SetParent(&x);  // a cycle is refused
    EXPECT_EQ(p.Parent(), nullptr);
}

TEST(Hierarchy, ComponentLookupsOnSelfChildrenAndParents) {
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& root = w.CreateObject("root");
    auto& mid = w.CreateObject("mid", &root);
    auto& leaf = w.CreateObject("leaf", &mid);
    auto& m1 = mid.AddComponent<Marker>();
    auto& m2 = leaf.AddComponent<Marker>();
    leaf.AddComponent<Other>();
    // The plain lookup covers the object itself and not its children.
    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &m1);
    // The search upwards begins at the object itself, so leaf's own marker is found before the one
    // on mid.
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &m2);
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), leaf.GetComponent<Other>());
    std::vector<Marker*> all;
    root.GetComponentsInChildren(all);
    EXPECT_EQ(all.size(), 2u);
    mid.SetActive(false);
    // Both markers are hidden by switching off mid, since leaf lies below it. Passing true brings
    // inactive objects back into the search, again with mid first.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &m1);
    EXPECT_EQ(w.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(w.FindObjectOfType<Marker>(true), &m1);
}

TEST(Hierarchy, DeactivatingParentDisablesChildrenAndKeepsTheirOwnFlag) {
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& p = w.CreateObject("p");
    auto& c = w.CreateObject("c", &p);
    auto& hidden = w.CreateObject("hidden", &p);
    // Switched off before its parent, so that switching the parent back on shows whether the
    // child's own flag was kept or overwritten.
    hidden.SetActive(false);
    p.SetActive(false);
    EXPECT_FALSE(c.ActiveInHierarchy());
    EXPECT_TRUE(c.ActiveSelf());
    p.SetActive(true);
    EXPECT_TRUE(c.ActiveInHierarchy());
    EXPECT_FALSE(hidden.ActiveInHierarchy());
}

TEST(Hierarchy, TagsAndInstanceIds) {
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& a = w.CreateObject("a");
    auto& b = w.CreateObject("b");
    b.SetTag("Player");
    EXPECT_EQ(w.FindWithTag("Player"), &b);
    EXPECT_TRUE(b.CompareTag("Player"));
    EXPECT_NE(a.InstanceId(), b.InstanceId());
}

// The lookup of the first live component of a type looks past a disabled one on the
// same object.
TEST(Hierarchy, FindObjectOfTypeSkipsADisabledComponentOfAnObject) {
    // Declared inside the test, so the world holds no parts of this type other than the two added
    // here.
    struct Part : Component {};
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& o = w.CreateObject("o");
    auto& off = o.AddComponent<Part>();
    auto& on = o.AddComponent<Part>();
    off.SetEnabled(false);
    EXPECT_EQ(w.FindObjectOfType<Part>(), &on);
    // With inactive ones included, the component added first wins, even though it is disabled.
    EXPECT_EQ(w.FindObjectOfType<Part>(true), &off);
    on.SetEnabled(false);
    EXPECT_EQ(w.FindObjectOfType<Part>(), nullptr);
}

// A search by name that found nothing is run again only when the objects revision moves,
// so every change that can alter what the search finds must move it, and a frame that only
// moves things must not.
TEST(Hierarchy, ObjectsRevisionMovesWithEveryChangeASearchByNameCanSee) {
    // Holds one change to a fresh tree and whether the revision has to differ afterwards. The
    // cases marked false matter as much: they keep a repeated search from running again for
    // nothing.
    struct Case {
        const char* change;
        bool moves;
        std::function<void(World&, GameObject& root, GameObject& child, GameObject& other)> apply;
    };
    const std::vector<Case> cases = {
        {"an object made", true, [](World& w, GameObject&, GameObject&, GameObject&) { w.CreateObject("New"); }},
        {"renamed", true, [](World&, GameObject&, GameObject& child, GameObject&) { child.SetName("Renamed"); }},
        {"renamed to its own name", false, [](World&, GameObject&, GameObject& child, GameObject&) { child.SetName("Child"); }},
        {"switched off", true, [](World&, GameObject&, GameObject& child, GameObject&) { child.SetActive(false); }},
        {"its parent switched off", true, [](World&, GameObject& root, GameObject&, GameObject&) { root.SetActive(false); }},
        {"switched on again", true,
         [](World&, GameObject&, GameObject&, GameObject& other) { other.SetActive(true); }},
        {"moved to another parent", true,
         [](World&, GameObject&, GameObject& child, GameObject& other) { child.SetParent(&other); }},
        {"reordered", true, [](World&, GameObject& root, GameObject&, GameObject&) { root.SetAsLastSibling(); }},
        {"destroyed", true,
         [](World& w, GameObject&, GameObject& child, GameObject&) {
             w.Destroy(child);
             // A frame is run so that a removal put off until then is included. The tick itself
             // cannot be what moves the revision, since a later case runs one and expects no
             // change.
             w.Tick(0.016f);
         }},
        {"moved, turned and a frame run", false,
         [](World& w, GameObject&, GameObject& child, GameObject&) {
             child.GetTransform().SetLocalPosition({3.0f, 4.0f, 0.0f});
             child.GetTransform().SetLocalRotation(0.5f);
             w.Tick(0.016f);
         }},
        {"switched on while on", false, [](World&, GameObject&, GameObject& child, GameObject&) { child.SetActive(true); }},
    };
    for (const Case& c : cases) {
        // A new world for each case, so one change cannot affect the next.
        Testing::Harness h;
        World& w = h.GetWorld();
        auto& root = w.CreateObject("Root");
        auto& child = w.CreateObject("Child", &root);
        auto& other = w.CreateObject("Other");
        w.CreateObject("Last");
        // Switched off before the revision is read, so that the case that switches it on makes a
        // real change. Switching on an object that is already on must not count.
        other.SetActive(false);
        // Read after the whole tree is built, because creating objects and switching Other off
        // move the revision themselves.
        const std::uint64_t before = w.ObjectsRevision();
        c.apply(w, root, child, other);
        // Asks only whether the revision differs, not by how much, so a change may move it more
        // than once.
        EXPECT_EQ(w.ObjectsRevision() != before, c.moves) << c.change;
    }
}
