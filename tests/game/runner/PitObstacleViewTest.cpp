// The pit view on the headless clock: its plate hidden until the pit is closed, the
// plate's flight back from the button's point, the landing action and the collider
// that stays on until the plate has landed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/runner/RunnerComponents.h"
#include "game/runner/views/PitObstacleView.h"
#include "tests/framework/bundles/BundlesFixture.h"

namespace {

using QuenbyKids::Runner::Views::PitObstacleView;
using QuenbyKids::Runner::Views::RunnerPitType;

class PitObstacleViewTest : public BundlesFixture {
protected:
    // The setup must finish before the load: types registered, an active scene in place, and the
    // template written to a resources directory that exists.
    PitObstacleViewTest() {
        QuenbyKids::Runner::RegisterRunnerComponents(components);
        Engine::RegisterPhysicsComponents(components);
        auto& scenes = world().Scenes();
        scenes.SetActiveScene(scenes.CreateScene("runner"));
        std::filesystem::create_directories(harness.GetPaths().resources);
        std::ofstream(harness.GetPaths().resources / "Pit.template.json") << R"({"name": "Pit", "components": [
            {"type": "BoxCollider2D", "fields": {"isTrigger": true}},
            {"type": "QuenbyKids.Runner.Views.PitObstacleView", "fields": {"_type": "STAR", "_plate": "Plate", "_soundKey": "Star"}}],
            "children": [{"name": "Plate", "position": [0.2, 0.3, 0], "scale": [1.5, 1.5, 1]}]})";
        auto look = content->Load<Engine::ObjectTemplate>("Pit");
        EXPECT_NE(look, nullptr);
        // If either step fails, pit stays null and the test stops at its first assertion.
        if (look != nullptr)
            if (Engine::GameObject* copy = content->Instantiate(*look)) pit = copy->GetComponent<PitObstacleView>();
    }
    // Prints the captured engine log of a failed test. The destructor body runs before the base
    // fixture is torn down, so harness is still usable.
    ~PitObstacleViewTest() override {
        if (HasFailure())
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
    }

    PitObstacleView* pit = nullptr;
};

TEST_F(PitObstacleViewTest, ThePlateFliesBackFromTheButtonAndClosesThePitOnLanding) {
    ASSERT_NE(pit, nullptr);
    EXPECT_EQ(pit->PitType(), RunnerPitType::STAR);
    EXPECT_EQ(pit->SoundKey(), "Star");
    EXPECT_FLOAT_EQ(pit->Number(), 0.0f);
    // Placed before closing, because the plate's landing point follows from the pit's position.
    pit->MoveImmediate({10.0f, -2.4f});
    Engine::GameObject* plate = pit->GetGameObject().Find("Plate");
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(plate->ActiveSelf()) << "hidden until used";
    auto* collider = pit->GetGameObject().GetComponent<Engine::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);

    int landed = 0;
    // The action is attached after ClosePit has started the flight, through the view it returns.
    // It counts calls, so a repeated landing would show.
    pit->ClosePit({3.0f, 4.0f}).OnCompleteMove([&] { ++landed; });
    EXPECT_TRUE(plate->ActiveSelf());
    // The plate jumps to the button's point at once, before any step, and starts at a scale of
    // 0.1.
    EXPECT_NEAR(plate->GetTransform().Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(plate->GetTransform().Position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(plate->GetTransform().LocalScale().x, 0.1f, 1e-4f);

    harness.Step(30);  // half-way
    EXPECT_EQ(landed, 0);
    EXPECT_TRUE(collider->Enabled()) << "the pit stays open until the plate has landed";
    // Halfway, the plate must lie strictly between the start at 3.0 and the landing point at 10.2;
    // the exact easing is left open.
    const float x = plate->GetTransform().Position().x;
    EXPECT_GT(x, 3.0f);
    EXPECT_LT(x, 10.2f);

    // 70 steps in total, enough for the flight to be over.
    harness.Step(40);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(collider->Enabled());
    // The pit's position plus the plate's offset in the template: 10.0 + 0.2 = 10.2, and for y
    // -2.4 + 0.3 = -2.1. The scale returns to the template's 1.5.
    EXPECT_NEAR(plate->GetTransform().Position().x, 10.2f, 1e-3f);
    EXPECT_NEAR(plate->GetTransform().Position().y, -2.1f, 1e-3f);
    EXPECT_NEAR(plate->GetTransform().LocalScale().x, 1.5f, 1e-3f);
    // More steps after landing must not run the action again.
    harness.Step(10);
    EXPECT_EQ(landed, 1);
}

}  // namespace
