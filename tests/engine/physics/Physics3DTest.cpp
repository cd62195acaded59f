/*
 * Checks how an orthographic camera converts coordinates, how 3D rays meet boxes, and how forces
 * move 3D bodies. The camera tests fix the mapping between world, viewport and screen, and the ray
 * test builds on it: a world point becomes a screen point, then a ray, then a list of hits. The
 * body test applies its forces first and reads velocity and position after stepping the harness.
 * Each test builds its own world.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The tag is what lets Camera::Main find the camera; an untagged one is passed over. The size is
// half the visible height, so 5 shows 10 units from bottom to top.
Camera& MainCamera(World& w, Vec3 at, float size) {
    GameObject& o = w.CreateObject("Main Camera");
    o.SetTag(Camera::kMainCameraTag);
    o.GetTransform().SetPosition(at);
    auto& c = o.AddComponent<Camera>();
    c.SetOrthographicSize(size);
    return c;
}

BoxCollider& Anchor(World& w, const char* name, Vec3 at, Vec3 size) {
    GameObject& o = w.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& b = o.AddComponent<BoxCollider>();
    b.SetSize(size);
    return b;
}

}  // namespace

TEST(Camera, WorldToViewportAndBack) {
    Testing::Harness h({.screenWidth = 1600, .screenHeight = 800});
    World& w = h.GetWorld();
    Camera& cam = MainCamera(w, {10, 20, -10}, 5);  // sees x 0..20, y 15..25
    EXPECT_EQ(Camera::Main(w), &cam);
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);

    struct Case {
        Vec3 world;
        Vec3 viewport;
    };
    // With 20 by 10 units in view from (0, 15), the viewport x of world 25 is 25 / 20 = 1.25. The
    // third value is the depth from the camera: z 5 seen from z -10 gives 15.
    const Case cases[] = {
        {{10, 20, 0}, {0.5f, 0.5f, 10}},
        {{0, 15, 0}, {0, 0, 10}},
        {{20, 25, 5}, {1, 1, 15}},
        {{25, 20, 0}, {1.25f, 0.5f, 10}},  // outside the view: beyond 1
    };
    for (const Case& c : cases) {
        const Vec3 v = cam.WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-5f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-5f);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-5f);
        const Vec3 back = cam.ViewportToWorldPoint(v);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        EXPECT_NEAR(back.z, c.world.z, 1e-4f);
    }
    const Vec3 screen = cam.WorldToScreenPoint({15, 20, 0});
    EXPECT_NEAR(screen.x, 1200.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 400.0f, 1e-3f);

    // A camera turned a quarter counter-clockwise: the world's +y is its right.
    cam.GetTransform().SetRotation(90);
    // The point is 5 units along the camera's right in a view 20 units wide: 0.5 + 5 / 20 = 0.75.
    const Vec3 turned = cam.WorldToViewportPoint({10, 25, 0});
    EXPECT_NEAR(turned.x, 0.75f, 1e-5f);
    EXPECT_NEAR(turned.y, 0.5f, 1e-5f);
}

TEST(Camera, MainIsTheFirstEnabledTaggedCamera) {
    Testing::Harness h;
    World& w = h.GetWorld();
    EXPECT_EQ(Camera::Main(w), nullptr);
    GameObject& other = w.CreateObject("ui camera");
    auto& ui = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(w), nullptr);
    EXPECT_EQ(Camera::All(w).size(), 1u);
    Camera& main = MainCamera(w, {}, 5);
    EXPECT_EQ(Camera::Main(w), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(w), nullptr);
    EXPECT_EQ(Camera::All(w).front(), &ui);
    // A size of zero is turned down with an error log, and the old 5 stays in force.
    main.SetOrthographicSize(0);
    EXPECT_TRUE(h.Logs().Contains("refused", LogLevel::Error));
    EXPECT_EQ(main.OrthographicSize(), 5.0f);
}

TEST(Physics3D, RayThroughAScreenPointMeetsBoxesNearestFirst) {
    Testing::Harness h({.screenWidth = 1000, .screenHeight = 500});
    World& w = h.GetWorld();
    Camera& cam = MainCamera(w, {0, 0, -10}, 5);  // sees x -10..10, y -5..5
    // Created farthest first, so nearest-first results cannot come from creation order, which
    // decides only between equal distances.
    Anchor(w, "back", {2, 1, 4}, {2, 2, 2});
    Anchor(w, "front", {2, 1, 0}, {2, 2, 2});
    Anchor(w, "twin", {2, 1, 0}, {2, 2, 2});  // same distance: created later, after "front"
    Anchor(w, "aside", {-6, 1, 0}, {2, 2, 2});

    // The screen point of world (2, 1): 60% across, 60% up.
    const Vec3 screen = cam.WorldToScreenPoint({2, 1, 0});
    const Ray ray = cam.ScreenPointToRay(screen.xy());
    std::vector<RaycastHit> hits;
    ASSERT_EQ(Physics3D::For(w).RaycastAll(ray, kInf, hits), 3u);
    EXPECT_EQ(hits[0].collider->GetGameObject().Name(), "front");
    EXPECT_EQ(hits[1].collider->GetGameObject().Name(), "twin");
    EXPECT_EQ(hits[2].collider->GetGameObject().Name(), "back");
    // The ray starts at the camera's z -10. The front box reaches from z -1 to 1, so its face is 9
    // away; the back one begins at z 3, 13 away.
    EXPECT_NEAR(hits[0].distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-5f);
    EXPECT_NEAR(hits[2].distance, 13.0f, 1e-4f);

    RaycastHit first;
    ASSERT_TRUE(Physics3D::For(w).Raycast(ray, kInf, first));
    EXPECT_EQ(first.collider, hits[0].collider);
    EXPECT_FALSE(Physics3D::For(w).Raycast(ray, 8.5f, first));  // stops short

    // Just off the box's edge, turned boxes and scale.
    EXPECT_EQ(Physics3D::For(w).RaycastAll(cam.ScreenPointToRay(cam.WorldToScreenPoint({3.01f, 1, 0}).xy()), kInf,
                                           hits),
              0u);
    GameObject& parent = w.CreateObject("shelf");
    parent.GetTransform().SetLocalScale({3, 1, 1});
    parent.GetTransform().SetRotation(45);
    BoxCollider& wide = Anchor(w, "wide", {0, 0, 0}, {2, 0.2f, 2});
    // Passing false keeps the local values, so the shelf's turn and triple width act on the box: 2
    // * 3 = 6 units long. The world position is set after this, under the new parent.
    wide.GetGameObject().SetParent(&parent, false);
    wide.GetGameObject().GetTransform().SetPosition({0, -4, 0});
    // The box runs 3 units each way along the 45-degree diagonal through (0, -4).
    EXPECT_EQ(Physics3D::For(w).RaycastAll({{2, -2, -10}, {0, 0, 1}}, kInf, hits), 1u);
    // Seen from (0, -4), the point (2, -2) is 2.83 along the diagonal and on it, while (2, -4) is
    // 1.41 off it, far beyond the half thickness of 0.1.
    EXPECT_EQ(Physics3D::For(w).RaycastAll({{2, -4, -10}, {0, 0, 1}}, kInf, hits), 0u);

    // Disabled boxes are not hit; bad rays hit nothing.
    w.FindObject("front")->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Physics3D::For(w).RaycastAll(ray, kInf, hits), 2u);
    EXPECT_EQ(Physics3D::For(w).RaycastAll({{0, 0, 0}, {0, 0, 0}}, kInf, hits), 0u);
}

TEST(Physics3D, OneTimeForceGravityAndDrag) {
    Testing::Harness h;
    World& w = h.GetWorld();
    Physics3D::For(w).SetGravity({0, 0, 0});
    auto body = [&](const char* name) -> Rigidbody& {
        GameObject& o = w.CreateObject(name);
        return o.AddComponent<Rigidbody>();
    };
    Rigidbody& pushed = body("pushed");
    pushed.AddForce({0, -10, 0});  // mass 1, one step of 0.02 s: 0.2 units/s, kept
    Rigidbody& kicked = body("kicked");
    kicked.SetMass(2);
    // An impulse skips the step time: 10 / 2 = 5, where a plain force would give 10 / 2 * 0.02 =
    // 0.1.
    kicked.AddForce({0, -10, 0}, ForceMode::Impulse);  // 5 units/s
    Rigidbody& held = body("held");
    held.SetKinematic(true);
    held.AddForce({0, -10, 0});
    Rigidbody& slowed = body("slowed");
    slowed.SetDrag(10);
    slowed.AddForce({0, -10, 0}, ForceMode::Impulse);

    h.Step(50, 0.02f);  // one second
    EXPECT_NEAR(pushed.Velocity().y, -0.2f, 1e-5f);
    EXPECT_NEAR(pushed.GetTransform().Position().y, -0.2f, 1e-3f);
    EXPECT_NEAR(kicked.Velocity().y, -5.0f, 1e-5f);
    EXPECT_NEAR(kicked.GetTransform().Position().y, -5.0f, 1e-3f);
    EXPECT_EQ(held.GetTransform().Position().y, 0.0f);
    EXPECT_GT(slowed.Velocity().y, -0.01f);  // 10 * (1 - 0.2)^50
    // Speed shrinks by a factor of 0.8 a step, so the path is a geometric sum: at most 0.2 / (1 -
    // 0.8) = 1 unit, with the larger part in the first few steps.
    EXPECT_LT(slowed.GetTransform().Position().y, -0.3f);

    // With gravity, and a bad force ignored with a log.
    Physics3D::For(w).SetGravity({0, -10, 0});
    // Created after the first second, so it falls during the next one only: 10 * 50 * 0.02 = 10
    // units/s.
    Rigidbody& falling = body("falling");
    falling.AddForce({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_TRUE(h.Logs().Contains("not finite", LogLevel::Error));
    h.Step(50, 0.02f);
    EXPECT_NEAR(falling.Velocity().y, -10.0f, 1e-3f);
    EXPECT_EQ(falling.Velocity().x, 0.0f);
}
