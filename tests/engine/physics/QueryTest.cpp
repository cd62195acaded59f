/*
 * Checks 2D point, box and ray queries: what they hit, in what order, and how they treat edges,
 * moved or switched-off colliders and unusable input. A fixture owns a world of its own and a hit
 * list that the multi-hit overlap queries refill; Names turns the latest list into object names
 * for comparing. No simulation step is run here, because a query works from the colliders' state
 * at the moment of the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

struct Fixture {
    Testing::Harness h;
    // Bound from h, so it has to be declared after it.
    World& w = h.GetWorld();
    std::vector<Collider2D*> hits;

    // The position is set in world space after parenting, so a scaled parent changes the
    // collider's size but not the place asked for.
    template <class C>
    C& Add(const char* name, Vec2 at, GameObject* parent = nullptr) {
        GameObject& o = w.CreateObject(name, parent);
        o.GetTransform().SetPosition({at, 0.0f});
        return o.AddComponent<C>();
    }
    BoxCollider2D& Box(const char* name, Vec2 at, Vec2 size) {
        auto& b = Add<BoxCollider2D>(name, at);
        b.SetSize(size);
        return b;
    }
    Physics2D& Physics() { return Physics2D::For(w); }
    // Reads the colliders left by the last query, so they must still exist when this is called.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (Collider2D* c : hits) out.push_back(c->GetGameObject().Name());
        return out;
    }
    // A 1x1 box cast at a point, the way tools look for places.
    std::vector<std::string> Cast(Vec2 at) {
        Physics().OverlapBoxAll(at, {1, 1}, 0.0f, hits);
        return Names();
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST(Query, BoxCastHitsInCreationOrder) {
    Fixture f;
    f.Box("tooth", {400, 300}, {100, 100});
    f.Add<CircleCollider2D>("cavity", {400, 300}).SetRadius(30);
    auto& gum = f.Add<PolygonCollider2D>("gum", {400, 300});
    gum.SetPoints({{-60, -10}, {60, -10}, {0, 40}});
    f.Box("far", {900, 300}, {100, 100});
    EXPECT_EQ(f.Cast({400, 300}), (Names{"tooth", "cavity", "gum"}));

    // Re-enabling keeps the place of first registration; so does moving in the hierarchy.
    f.hits.front()->SetEnabled(false);
    EXPECT_EQ(f.Cast({400, 300}), (Names{"cavity", "gum"}));
    // Looked up by name, because the last cast refilled the list without the disabled box.
    f.w.FindObject("tooth")->GetComponent<BoxCollider2D>()->SetEnabled(true);
    f.w.FindObject("gum")->SetAsFirstSibling();
    EXPECT_EQ(f.Cast({400, 300}), (Names{"tooth", "cavity", "gum"}));
    EXPECT_EQ(f.Physics().OverlapBox({400, 300}, {1, 1})->GetGameObject().Name(), "tooth");
}

TEST(Query, ScreenPixelEdgesAreExact) {
    Fixture f;
    f.Box("bucket", {640, 360}, {200, 100});  // x 540..740, y 310..410
    auto& ring = f.Add<CircleCollider2D>("ring", {100, 100});
    ring.SetRadius(20);
    auto& ell = f.Add<PolygonCollider2D>("ell", {1000, 100});
    ell.SetPoints({{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 60}, {0, 60}});  // an L: the notch is empty
    GameObject& turned = f.w.CreateObject("turned");
    turned.GetTransform().SetPosition({300, 600, 0});
    turned.GetTransform().SetRotation(45);
    turned.AddComponent<BoxCollider2D>().SetSize({40, 40});  // a diamond: corners 28.28 px from the centre
    GameObject& scaled = f.w.CreateObject("scaledParent");
    scaled.GetTransform().SetLocalScale({2, 3, 1});
    f.Add<BoxCollider2D>("scaled", {900, 600}, &scaled).SetSize({10, 10});  // 20 x 30 px

    struct Case {
        Vec2 at;
        const char* hit;  // nullptr: nothing
    };
    // The cast reaches 0.5 past its point. For the bucket's right edge at 740, 740.4 reaches back
    // to 739.9, 740.5 just touches and 741 stops at 740.5. The scaled box ends at x 910 and y 615
    // and is probed the same way. At (320, 620) the offsets 20 + 20 = 40 exceed the diamond's
    // 28.28 even with the cast's reach of 1 taken off.
    const Case cases[] = {
        {{740.4f, 360}, "bucket"},  // half inside
        {{740.5f, 360}, "bucket"},  // touching the edge
        {{741.0f, 360}, nullptr},   // 1 px outside
        {{640, 410.5f}, "bucket"},
        {{640, 411.0f}, nullptr},
        {{120.4f, 100}, "ring"},
        {{121.0f, 100}, nullptr},
        {{1010, 110}, "ell"},
        {{1040, 140}, nullptr},  // inside the notch
        {{300, 627.5f}, "turned"},
        {{320, 620}, nullptr},  // inside the unturned square, outside the diamond
        {{909.4f, 600}, "scaled"},
        {{911.0f, 600}, nullptr},
        {{900, 615.4f}, "scaled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        const Names got = f.Cast(c.at);
        if (c.hit == nullptr)
            EXPECT_TRUE(got.empty());
        else
            EXPECT_EQ(got, (Names{c.hit}));
    }
}

TEST(Query, PointQueriesSeeTriggersAndCurrentTransforms) {
    Fixture f;
    auto& solid = f.Box("solid", {100, 100}, {40, 40});
    auto& trigger = f.Box("trigger", {110, 100}, {40, 40});
    trigger.SetTrigger(true);
    // The solid covers x 80..120 and the trigger 90..130, so 115 is in both and 125 in the trigger
    // alone.
    EXPECT_EQ(f.Physics().OverlapPointAll({115, 100}, f.hits), 2u);
    EXPECT_EQ(f.Names(), (Names{"solid", "trigger"}));
    EXPECT_EQ(f.Physics().OverlapPoint({125, 100}), &trigger);

    // Moved by code, no step in between: the query sees the new place.
    solid.GetTransform().SetPosition({500, 500, 0});
    EXPECT_EQ(f.Physics().OverlapPoint({500, 500}), &solid);
    EXPECT_TRUE(solid.OverlapPoint({510, 510}));
    // Resized by code (a field), likewise.
    solid.SetSize({10, 10});
    // The box now covers 495..505, so the point that hit a moment ago is outside.
    EXPECT_EQ(f.Physics().OverlapPoint({510, 510}), nullptr);

    // Inactive objects and disabled colliders are not there.
    trigger.GetGameObject().SetActive(false);
    EXPECT_EQ(f.Physics().OverlapPoint({125, 100}), nullptr);
    solid.SetEnabled(false);
    EXPECT_EQ(f.Physics().OverlapPointAll({500, 500}, f.hits), 0u);
}

TEST(Query, RaycastFirstAndAllHits) {
    Fixture f;
    f.Box("near", {200, 0}, {20, 20});  // faces x = 190
    f.Add<CircleCollider2D>("far", {400, 0}).SetRadius(10);
    f.Box("behind", {-200, 0}, {20, 20});
    std::vector<RaycastHit2D> all;
    // The direction has length 2, yet distances come out in world units: 190, not 95. The box at x
    // -200 lies behind the start and is not hit.
    ASSERT_EQ(f.Physics().RaycastAll({0, 0}, {2, 0}, std::numeric_limits<float>::infinity(), all), 2u);
    EXPECT_EQ(all[0].collider->GetGameObject().Name(), "near");
    EXPECT_FLOAT_EQ(all[0].distance, 190.0f);
    EXPECT_FLOAT_EQ(all[0].point.x, 190.0f);
    EXPECT_FLOAT_EQ(all[0].normal.x, -1.0f);
    EXPECT_EQ(all[1].collider->GetGameObject().Name(), "far");
    EXPECT_NEAR(all[1].distance, 390.0f, 1e-3f);

    RaycastHit2D hit;
    ASSERT_TRUE(f.Physics().Raycast({0, 0}, {1, 0}, 1000, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "near");
    EXPECT_FALSE(f.Physics().Raycast({0, 0}, {1, 0}, 189.0f, hit));  // too short
    EXPECT_FALSE(f.Physics().Raycast({0, 0}, {0, 0}, 1000, hit));     // no direction

    // Starting inside: a hit at distance 0 facing back along the ray.
    ASSERT_TRUE(f.Physics().Raycast({200, 0}, {1, 0}, 1000, hit));
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_FLOAT_EQ(hit.normal.x, -1.0f);
}

TEST(Query, BadInputIsRefusedQuietly) {
    Fixture f;
    f.Box("box", {0, 0}, {10, 10});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(f.Physics().OverlapPoint({nan, 0}), nullptr);
    EXPECT_EQ(f.Physics().OverlapBoxAll({0, 0}, {nan, 1}, 0, f.hits), 0u);
    RaycastHit2D hit;
    EXPECT_FALSE(f.Physics().Raycast({0, nan}, {1, 0}, 10, hit));
    // A zero-size box tests its centre.
    EXPECT_EQ(f.Physics().OverlapBoxAll({1, 1}, {0, 0}, 0, f.hits), 1u);

    // A self-crossing outline is logged and takes no part; a fixed one works.
    auto& bow = f.Add<PolygonCollider2D>("bow", {500, 500});
    bow.SetPoints({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    // Local (2, 5) lies in the left loop of the bow, so no hit here means the whole outline is
    // left out, not that the point missed.
    EXPECT_EQ(f.Physics().OverlapPoint({502, 505}), nullptr);
    EXPECT_TRUE(f.h.Logs().Contains("crosses itself", LogLevel::Error));
    // The same four corners, now in order around a square.
    bow.SetPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(f.Physics().OverlapPoint({502, 505}), &bow);

    // A zero-size box collider (a hidden banner) hits nothing.
    auto& flat = f.Box("flat", {800, 800}, {0, 0});
    // Unlike the zero-size cast above, a collider without area has nothing to touch, even at its
    // own centre.
    EXPECT_EQ(f.Physics().OverlapPoint({800, 800}), nullptr);
    flat.SetSize({4, 4});
    EXPECT_EQ(f.Physics().OverlapPoint({800, 800}), &flat);
}

TEST(Query, EachWorldHasItsOwnPhysics) {
    // Held by pointer so that it can be torn down while the second world lives on.
    auto one = std::make_unique<Fixture>();
    one->Box("a", {0, 0}, {10, 10});
    Fixture two;
    EXPECT_EQ(two.Physics().OverlapPoint({0, 0}), nullptr);
    EXPECT_NE(Physics2D::Find(one->w), Physics2D::Find(two.w));
    one.reset();
    auto& b = two.Box("b", {0, 0}, {10, 10});
    // The first world's box was never registered here, and the end of that world leaves this one
    // working, with b as its only collider.
    EXPECT_EQ(two.Physics().OverlapPoint({0, 0}), &b);
    EXPECT_EQ(two.Physics().ColliderCount(), 1u);
}
