// Counts heap allocations of steady frames with physics. Its own executable,
// because it counts every allocation of the program.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <limits>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Camera.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerListener2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WorldSpriteDrawList.h"
#include "engine/physics/WorldSpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/AllocationCounter.h"

using namespace Engine;

namespace {

// Swings left and right through the gates, and counts what it meets.
class Shuttle : public Component, public ITriggerListener2D {
public:
    float phase = 0.0f;
    int enters = 0, exits = 0;
    // x runs over 400 +/- 300, so 100..700. One swing takes 2 * pi / 3, about 2.1 s or 126 frames
    // of 1/60 s. The transform is written directly, which suits a kinematic body, as gravity does
    // not move it.
    void Update() override {
        phase += GetWorld().GetTime().deltaTime;
        const Vec3 p = GetTransform().Position();
        GetTransform().SetPosition({400.0f + 300.0f * std::sin(phase * 3.0f), p.y, 0.0f});
    }
    // Counts only; storing names as a log would allocate during the measured frames.
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
    void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

}  // namespace

TEST(SteadyPhysicsFrames, AllocateNothing) {
    Testing::Harness h({.captureLogs = false});
    World& w = h.GetWorld();
    Physics2D::For(w).SetGravity({0, -981});
    std::vector<Shuttle*> shuttles;
    for (int i = 0; i < 20; ++i) {
        // Lanes are 40 apart. A gate reaches 15 up and down and a car 8, 23 together, so a car
        // meets only the gate of its own lane.
        const float y = 40.0f * static_cast<float>(i);
        GameObject& gate = w.CreateObject("gate");
        // Gates stand at x 200..580, inside the swing of 100..700, so each car passes right
        // through its gate twice a swing.
        gate.GetTransform().SetPosition({200.0f + 20.0f * static_cast<float>(i), y, 0});
        auto& box = gate.AddComponent<BoxCollider2D>();
        box.SetSize({30, 30});
        box.SetTrigger(true);
        GameObject& car = w.CreateObject("car");
        car.GetTransform().SetPosition({400, y, 0});
        car.AddComponent<Rigidbody2D>().SetType(BodyType2D::Kinematic);
        car.AddComponent<CircleCollider2D>().SetRadius(8);
        shuttles.push_back(&car.AddComponent<Shuttle>());
    }
    GameObject& floor = w.CreateObject("floor");
    floor.GetTransform().SetPosition({1000, 0, 0});
    // Five corners with a peak at y 30 over x 1000, so the frame's point query at (1000, 15) falls
    // inside.
    floor.AddComponent<PolygonCollider2D>().SetPoints({{-200, -10}, {200, -10}, {200, 10}, {0, 30}, {-200, 10}});
    for (int i = 0; i < 5; ++i) {
        GameObject& crate = w.CreateObject("crate");
        crate.GetTransform().SetPosition({950.0f + 25.0f * static_cast<float>(i), 200.0f + 30.0f * static_cast<float>(i), 0});
        crate.AddComponent<Rigidbody2D>();
        crate.AddComponent<BoxCollider2D>().SetSize({20, 20});
    }
    GameObject& cam = w.CreateObject("Main Camera");
    cam.SetTag(Camera::kMainCameraTag);
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    for (int i = 0; i < 10; ++i) {
        GameObject& anchor = w.CreateObject("anchor");
        anchor.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        anchor.AddComponent<BoxCollider>();
        GameObject& bubble = w.CreateObject("bubble");
        bubble.AddComponent<Rigidbody>().SetDrag(1);
    }

    // Kept outside the frame so that their capacity carries over; a fresh vector per frame would
    // allocate on its first hit.
    std::vector<Collider2D*> hits;
    std::vector<RaycastHit2D> rayHits;
    std::vector<RaycastHit> hits3;
    auto frame = [&](int i) {
        Physics2D& p = Physics2D::For(w);
        // The point moves with i through the lane heights. The measured loop counts from 0 again,
        // so it repeats places the warm-up has already asked about.
        p.OverlapBoxAll({static_cast<float>(200 + i % 400), 40.0f * static_cast<float>(i % 20)}, {1, 1}, 0, hits);
        p.OverlapPoint({1000, 15});
        p.RaycastAll({0, 100}, {1, 0}, std::numeric_limits<float>::infinity(), rayHits);
        Camera* main = Camera::Main(w);
        const Vec3 v = main->WorldToViewportPoint({3, 1, 0});
        Physics3D::For(w).RaycastAll(main->ScreenPointToRay(main->WorldToScreenPoint({v.x, 0, 0}).xy()),
                                     std::numeric_limits<float>::infinity(), hits3);
        w.Tick(1.0f / 60.0f);
    };
    // Warm up over whole swings, so every buffer has seen its largest size.
    for (int i = 0; i < 600; ++i) frame(i);
    // Taken after 600 frames, 10 s or nearly 5 swings. Set-up and warm-up may allocate; only
    // growth after this point counts.
    const long before = Engine::Testing::AllocationCount();
    // The 300 measured frames are about 2.4 swings, enough for the first car to enter its gate
    // again.
    const int entersBefore = shuttles[0]->enters;
    for (int i = 0; i < 300; ++i) frame(i);
    EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
    EXPECT_GT(shuttles[0]->enters, entersBefore);  // the pairs really churned
}

TEST(SteadyWorldSpriteFrames, ListingMovingWorldSpritesAllocatesNothing) {
    Testing::Harness h({.captureLogs = false});
    World& w = h.GetWorld();
    GameObject& camera = w.CreateObject("Main Camera");
    camera.SetTag(Camera::kMainCameraTag);
    camera.AddComponent<Camera>().SetOrthographicSize(5.0f);
    auto look = std::make_shared<Sprite>();
    look->size = {2000, 420};
    GameObject& container = w.CreateObject("container");
    for (int i = 0; i < 100; ++i) {
        GameObject& o = w.CreateObject("segment", &container);
        o.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
        auto& r = o.AddComponent<WorldSpriteRenderer>();
        r.SetSprite(look);
        // Orders 0, 1, 2 repeat along the row, so creation order is not sorting order.
        r.SetSortingOrder(i % 3);
    }
    WorldSpriteDrawList list;
    auto frame = [&](int i) {
        // Only the container moves, from 0 to -19.8 and back to 0 after each hundred frames; the
        // segments keep their local places, so their world positions change with it.
        container.GetTransform().SetLocalPosition({-0.2f * static_cast<float>(i % 100), 0, 0});
        w.Tick(1.0f / 60.0f);
        list.Collect(w);
    };
    for (int i = 0; i < 10; ++i) frame(i);
    const long before = Engine::Testing::AllocationCount();
    for (int i = 0; i < 200; ++i) frame(i);
    EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
    // Guards against a hollow pass: an empty list would allocate nothing too.
    EXPECT_EQ(list.Items().size(), 100u);
}
