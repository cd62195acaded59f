#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {
constexpr float kStep = 0.02f;
}

TEST(Body, DynamicBodyFallsAndRestsOnAStaticFloor) {
    Testing::Harness h;
    World& w = h.GetWorld();
    Physics2D::For(w).SetGravity({0, -981});  // pixels per second squared
    GameObject& floor = w.CreateObject("floor");
    floor.GetTransform().SetPosition({400, 100, 0});
    floor.AddComponent<BoxCollider2D>().SetSize({600, 20});  // top at y = 110
    GameObject& ball = w.CreateObject("ball");
    ball.GetTransform().SetPosition({400, 600, 5});
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>().SetRadius(20);
    // A trigger on the way does not stop it.
    GameObject& gate = w.CreateObject("gate");
    gate.GetTransform().SetPosition({400, 400, 0});
    auto& gateBox = gate.AddComponent<BoxCollider2D>();
    gateBox.SetSize({600, 20});
    gateBox.SetTrigger(true);

    h.Step(25, kStep);  // half a second: about g t^2 / 2 = 123 px down
    const Vec3 mid = ball.GetTransform().Position();
    EXPECT_NEAR(mid.y, 600.0f - 0.5f * 981.0f * 0.25f, 6.0f);
    EXPECT_EQ(mid.z, 5.0f);  // z passes through
    h.Step(150, kStep);
    const Vec3 rest = ball.GetTransform().Position();
    EXPECT_NEAR(rest.y, 130.0f, 2.0f);  // radius above the floor's top, give or take Box2D's skin
    EXPECT_NEAR(rest.x, 400.0f, 0.5f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->Velocity().y, 0.0f, 1.0f);
}

TEST(Body, KinematicBodyMovesByVelocityAndByCode) {
    Testing::Harness h;
    World& w = h.GetWorld();
    GameObject& car = w.CreateObject("car");
    car.GetTransform().SetPosition({100, 100, 0});
    auto& body = car.AddComponent<Rigidbody2D>();
    body.SetType(BodyType2D::Kinematic);
    car.AddComponent<BoxCollider2D>().SetSize({10, 10});
    body.SetVelocity({50, 0});
    h.Step(50, kStep);  // one second
    EXPECT_NEAR(car.GetTransform().Position().x, 150.0f, 0.01f);
    EXPECT_EQ(car.GetTransform().Position().y, 100.0f);  // no gravity on kinematic bodies

    // Moved by code: the body jumps there and goes on from it; queries find it at once.
    car.GetTransform().SetPosition({500, 300, 0});
    EXPECT_NE(Physics2D::For(w).OverlapPoint({500, 300}), nullptr);
    h.Step(50, kStep);
    EXPECT_NEAR(car.GetTransform().Position().x, 550.0f, 0.01f);
    EXPECT_NEAR(body.Velocity().x, 50.0f, 1e-3f);
}

TEST(Body, CollidersMoveOntoAndOffALaterBody) {
    Testing::Harness h;
    World& w = h.GetWorld();
    Physics2D::For(w).SetGravity({0, -1000});
    GameObject& crate = w.CreateObject("crate");
    crate.GetTransform().SetPosition({0, 0, 0});
    auto& box = crate.AddComponent<BoxCollider2D>();
    box.SetSize({10, 10});
    EXPECT_EQ(box.AttachedBody(), nullptr);

    auto& body = crate.AddComponent<Rigidbody2D>();
    EXPECT_EQ(box.AttachedBody(), &body);
    h.Step(10, kStep);
    const float fallen = crate.GetTransform().Position().y;
    EXPECT_LT(fallen, -10.0f);
    EXPECT_EQ(Physics2D::For(w).OverlapPoint({0, fallen}), &box);

    body.SetEnabled(false);  // static again, where it was
    EXPECT_EQ(box.AttachedBody(), nullptr);
    h.Step(10, kStep);
    EXPECT_EQ(crate.GetTransform().Position().y, fallen);
    EXPECT_EQ(Physics2D::For(w).OverlapPoint({0, fallen}), &box);
}

TEST(Body, MassSetsHowHardItIsToPush) {
    // Same push (an equal velocity change of a light body), two masses: only the ratio matters here.
    Testing::Harness h;
    World& w = h.GetWorld();
    Physics2D::For(w).SetGravity({0, 0});
    auto make = [&](const char* name, float y, float mass) -> Rigidbody2D& {
        GameObject& o = w.CreateObject(name);
        o.GetTransform().SetPosition({0, y, 0});
        auto& b = o.AddComponent<Rigidbody2D>();
        b.SetMass(mass);
        o.AddComponent<BoxCollider2D>().SetSize({20, 20});
        return b;
    };
    auto& heavy = make("heavy", 0, 100.0f);
    auto& light = make("light", 200, 1.0f);
    // A bullet hits each one head-on.
    auto shoot = [&](float y) {
        GameObject& o = w.CreateObject("bullet");
        o.GetTransform().SetPosition({-100, y, 0});
        auto& b = o.AddComponent<Rigidbody2D>();
        b.SetMass(1.0f);
        b.SetVelocity({500, 0});
        o.AddComponent<BoxCollider2D>().SetSize({20, 20});
    };
    shoot(0);
    shoot(200);
    h.Step(30, kStep);
    EXPECT_GT(light.Velocity().x, 5.0f * heavy.Velocity().x);
    EXPECT_GT(heavy.Velocity().x, 0.0f);
}
