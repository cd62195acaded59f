// The vehicle view on the headless clock: lane moves at a fixed pace of game time with
// their progress, a move replaced by a newer one, the jump with its collider off, and
// the contacts it reports; the shipped vehicles' jump animation landing them by its event.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/runner/RunnerComponents.h"
#include "game/runner/factories/RunnerElementsConfig.h"
#include "game/runner/views/IVehicleListener.h"
#include "game/runner/views/VehicleView.h"
#include "tests/framework/bundles/BundlesFixture.h"
#include "tests/game/runner/RunnerFakes.h"

namespace {

using QuenbyKids::Runner::Views::VehicleView;
namespace Views = QuenbyKids::Runner::Views;

// Keeps obstacles and gifts in separate lists, so a contact passed to the wrong method shows in
// both counts.
class ContactLog final : public Views::IVehicleListener {
public:
    void FacedWithObstacles(Views::IObstacleView& obstacle) override { obstacles.push_back(&obstacle); }
    void CollectGift(Views::IGiftView& gift) override { gifts.push_back(&gift); }
    std::vector<Views::IObstacleView*> obstacles;
    std::vector<Views::IGiftView*> gifts;
};

class VehicleViewTest : public BundlesFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The vehicle is made under a RunnerView object, so a test can shift the parent and tell local
    // heights from world heights. The vehicle pointer stays null if the template fails to load or
    // to instantiate; each test that uses it asserts it first.
    VehicleViewTest() {
        QuenbyKids::Runner::RegisterRunnerComponents(components);
        QuenbyKids::Runner::RegisterRunnerRecords(records);
        Engine::RegisterPhysicsComponents(components);
        components.Add<RunnerTests::FakeObstacleView>("FakeObstacleView");
        components.Add<RunnerTests::FakeGiftView>("FakeGiftView");
        auto& scenes = world().Scenes();
        scenes.SetActiveScene(scenes.CreateScene("runner"));
        std::filesystem::create_directories(harness.GetPaths().resources);
        // The two offsets show up in the expected numbers: x is -5 after MoveImmediate, and 0.1 is
        // added to each lane height.
        std::ofstream(harness.GetPaths().resources / "Vehicle.template.json") << R"({"name": "Car", "components": [
            {"type": "BoxCollider2D", "fields": {"isTrigger": true}},
            {"type": "Animator"},
            {"type": "QuenbyKids.Runner.Views.VehicleView",
             "fields": {"_offsetFromCenter": -5.0, "_offsetFromWheel": 0.1, "_roadEffect": "Dust"}}],
            "children": [{"name": "Dust", "components": [{"type": "ParticleSystem"}]}]})";
        raceView = &world().CreateObject("RunnerView");
        auto look = content->Load<Engine::ObjectTemplate>("Vehicle");
        EXPECT_NE(look, nullptr);
        if (look != nullptr)
            if (Engine::GameObject* copy = content->Instantiate(*look, raceView)) vehicle = copy->GetComponent<VehicleView>();
    }
    ~VehicleViewTest() override {
        if (HasFailure())
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
    }
    float Y() const { return vehicle->WorldPosition().y; }

    Engine::GameObject* raceView = nullptr;
    VehicleView* vehicle = nullptr;
};

TEST_F(VehicleViewTest, ALaneMoveTakesFiveUnitsPerSecondReportsItsProgressAndEndsOnce) {
    ASSERT_NE(vehicle, nullptr);
    // The race view off the origin: the progress still compares heights in one space.
    const float up = 0.5f;
    raceView->GetTransform().SetLocalPosition({0.0f, up, 0.0f});
    vehicle->MoveImmediate(-2.4f);
    EXPECT_NEAR(vehicle->WorldPosition().x, -5.0f, 1e-5f);
    // -2.4 + 0.1 = -2.3 for the lane, then 0.5 for the raised parent gives -1.8 in the world.
    EXPECT_NEAR(Y(), -2.3f + up, 1e-5f) << "the wheel offset is added";
    EXPECT_FLOAT_EQ(vehicle->MovingProgress(), 0.0f) << "not moving";
    int ends = 0;
    vehicle->Move(-1.2f).OnCompleteMove([&] { ++ends; });
    EXPECT_TRUE(vehicle->IsMoving());
    harness.Step(6);  // 0.1 s: half a unit of the 1.2 to go
    // The tolerance is one frame's travel, 5 / 60 of a unit, so it doesn't matter whether the move
    // already advances in its first frame.
    EXPECT_NEAR(Y(), -2.3f + up + 0.5f, 5.0f * kFrame + 1e-4f);
    // Progress is the share of the height covered, about 0.5 / 1.2 = 0.42. If the start or the
    // target were taken in another space, the parent's 0.5 would spoil the ratio.
    EXPECT_NEAR(vehicle->MovingProgress(), (Y() - (-2.3f + up)) / 1.2f, 1e-4f);
    EXPECT_GT(vehicle->MovingProgress(), 0.25f);
    EXPECT_LT(vehicle->MovingProgress(), 0.6f);
    EXPECT_EQ(ends, 0);
    // The whole move takes 1.2 / 5 = 0.24 s, about 15 frames; after this step 26 have passed.
    harness.Step(20);
    EXPECT_NEAR(Y(), -1.1f + up, 1e-4f);
    EXPECT_FALSE(vehicle->IsMoving());
    // A finished move reads as 0, not 1: progress has a meaning only while IsMoving is true.
    EXPECT_FLOAT_EQ(vehicle->MovingProgress(), 0.0f);
    EXPECT_EQ(ends, 1);
    harness.Step(5);
    EXPECT_EQ(ends, 1);
}

TEST_F(VehicleViewTest, ANewMoveReplacesTheRunningOneAndOnlyTheLastEndActionRuns) {
    ASSERT_NE(vehicle, nullptr);
    vehicle->MoveImmediate(-2.4f);
    int first = 0, second = 0;
    vehicle->Move(-1.2f).OnCompleteMove([&] { ++first; });
    harness.Step(3);
    // The second move starts from wherever the first had got to, about a quarter of a unit up, and
    // heads the other way to -3.6 + 0.1 = -3.5. The replaced move's action must be dropped, or its
    // caller would be told of an arrival that never happened.
    vehicle->Move(-3.6f).OnCompleteMove([&] { ++second; });
    harness.Step(60);
    EXPECT_NEAR(Y(), -3.5f, 1e-4f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A horizontal move keeps the height.
    int arrived = 0;
    vehicle->MoveHorizontal(1.0f).OnCompleteMove([&] { ++arrived; });
    // Two seconds for the six units from -5 to 1. A horizontal target takes no wheel offset, so x
    // ends at 1 itself.
    harness.Step(120);
    EXPECT_NEAR(vehicle->WorldPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(Y(), -3.5f, 1e-4f);
    EXPECT_EQ(arrived, 1);
}

TEST_F(VehicleViewTest, AJumpTurnsTheColliderAndDustOffUntilTheLanding) {
    ASSERT_NE(vehicle, nullptr);
    auto* collider = vehicle->GetGameObject().GetComponent<Engine::BoxCollider2D>();
    auto* dust = raceView->GetComponentInChildren<Engine::ParticleSystem>();
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(dust, nullptr);
    vehicle->ToggleRoadEffect(true);
    EXPECT_TRUE(dust->IsPlaying());
    int landings = 0;
    // The end action is attached after the jump has started, so JumpAnimation must not land within
    // its own call.
    vehicle->JumpAnimation().OnCompleteJump([&] { ++landings; });
    EXPECT_FALSE(collider->Enabled()) << "nothing is met in the air";
    EXPECT_FALSE(dust->IsPlaying());
    // The landing is called by hand, as this template gives its animator no controller. The dust,
    // which was on before the jump, plays again.
    vehicle->JumpAnimationComplete();
    EXPECT_TRUE(collider->Enabled());
    EXPECT_TRUE(dust->IsPlaying());
    EXPECT_EQ(landings, 1);
    vehicle->JumpAnimationComplete();
    EXPECT_EQ(landings, 1) << "the action runs once";
    vehicle->StopAnimation();
    EXPECT_FALSE(dust->IsPlaying());
}

TEST_F(VehicleViewTest, ContactsReachTheListenerAsObstaclesOrGifts) {
    ASSERT_NE(vehicle, nullptr);
    auto make = [&](const char* name) -> Engine::GameObject& {
        auto& object = world().CreateObject(name, raceView);
        object.AddComponent<Engine::BoxCollider2D>();
        return object;
    };
    auto& rock = make("Rock");
    auto& rockView = rock.AddComponent<RunnerTests::FakeObstacleView>();
    auto& gift = make("Gift");
    auto& giftView = gift.AddComponent<RunnerTests::FakeGiftView>();
    auto& fence = make("Fence");

    // If this contact were kept for later, the rock would be listed twice below.
    vehicle->OnTriggerEnter2D(*rock.GetComponent<Engine::BoxCollider2D>());  // no listener yet: ignored
    ContactLog log;
    vehicle->Subscribe(&log);
    vehicle->OnTriggerEnter2D(*rock.GetComponent<Engine::BoxCollider2D>());
    vehicle->OnTriggerEnter2D(*gift.GetComponent<Engine::BoxCollider2D>());
    // The fence has a collider but neither view, so it must add nothing to either list.
    vehicle->OnTriggerEnter2D(*fence.GetComponent<Engine::BoxCollider2D>());
    ASSERT_EQ(log.obstacles.size(), 1u);
    EXPECT_EQ(log.obstacles[0], static_cast<Views::IObstacleView*>(&rockView));
    ASSERT_EQ(log.gifts.size(), 1u);
    EXPECT_EQ(log.gifts[0], static_cast<Views::IGiftView*>(&giftView));
}

// Runs on the built bundle instead of the small template, so the landing comes from the vehicle's
// own animation and not from a call by the test.
TEST_F(VehicleViewTest, EveryShippedVehicleLandsByItsJumpAnimationsEventAndThenBounces) {
    const std::filesystem::path folder = std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles";
    auto bundle = content->Bundles().LoadFromFile(folder / "runner_config");
    ASSERT_NE(bundle, nullptr);
    auto vehicles = bundle->LoadAsset<QuenbyKids::Runner::Config::RunnerElementsConfig>("AllVehicles");
    ASSERT_NE(vehicles, nullptr);
    ASSERT_FALSE(vehicles->Elements.empty());
    for (const auto& element : vehicles->Elements) {
        // The element, its asset and the template reference must all be set, as the next lines
        // dereference them.
        ASSERT_TRUE(element.asset && element.asset->Template);
        SCOPED_TRACE(element.asset->Key);
        Engine::GameObject* copy = content->Instantiate(*element.asset->Template.asset, raceView);
        ASSERT_NE(copy, nullptr);
        auto* shipped = copy->GetComponent<VehicleView>();
        auto* animator = copy->GetComponent<Engine::Animator>();
        auto* collider = copy->GetComponent<Engine::BoxCollider2D>();
        ASSERT_NE(shipped, nullptr);
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(collider, nullptr);
        ASSERT_NE(animator->Controller(), nullptr) << "the vehicle's animator has its states";
        int landings = 0;
        shipped->JumpAnimation().OnCompleteJump([&] { ++landings; });
        harness.Step(30);  // half a second into the 0.7 s jump
        EXPECT_EQ(landings, 0);
        EXPECT_FALSE(collider->Enabled()) << "still in the air";
        // 30 + 18 = 48 frames. The jump ends at 0.7 s, frame 42, so the event has six frames to
        // arrive.
        harness.Step(18);  // 0.8 s
        EXPECT_EQ(landings, 1) << "the jump's end event landed it";
        EXPECT_TRUE(collider->Enabled());
        // Two frames later Bounce is the current state; 30 more, half a second, and it has given
        // way to Drive without a second landing.
        harness.Step(2);
        EXPECT_TRUE(animator->IsInState("Bounce"));
        harness.Step(30);
        EXPECT_EQ(landings, 1);
        EXPECT_TRUE(animator->IsInState("Drive"));
        // Removed before the next vehicle is made, so the copies don't gather under the same race
        // view.
        harness.GetWorld().Destroy(*copy);
    }
}

}  // namespace
