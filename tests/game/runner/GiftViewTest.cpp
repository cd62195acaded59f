// The race's gift when collected: sparkles, no collider, a two-second flight that
// shrinks in its second half, and the gift gone at the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/ParticleSystem.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/WorldSpriteRenderer.h"
#include "game/runner/RunnerComponents.h"
#include "game/runner/views/GiftView.h"
#include "tests/framework/bundles/BundlesFixture.h"

namespace {

using QuenbyKids::Runner::Views::GiftView;

class GiftViewTest : public BundlesFixture {
protected:
    // The fixture writes its own template, loads it and keeps the GiftView of the instantiated
    // copy. Both registrations come before the load because the template names runner and physics
    // types.
    GiftViewTest() {
        QuenbyKids::Runner::RegisterRunnerComponents(components);
        Engine::RegisterPhysicsComponents(components);
        auto& scenes = world().Scenes();
        scenes.SetActiveScene(scenes.CreateScene("runner"));
        std::filesystem::create_directories(harness.GetPaths().resources);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load reads it.
        std::ofstream(harness.GetPaths().resources / "Gift.template.json") << R"({"name": "Gift", "components": [
            {"type": "BoxCollider2D", "fields": {"isTrigger": true}},
            {"type": "QuenbyKids.Runner.Views.GiftView", "fields": {"_orderWhenCollect": 50, "_particles": "Sparkles"}}],
            "children": [{"name": "Look", "components": [{"type": "WorldSpriteRenderer", "fields": {"sortingOrder": 2}}]},
                         {"name": "Sparkles", "components": [{"type": "ParticleSystem"}]}]})";
        auto look = content->Load<Engine::ObjectTemplate>("Gift");
        // A constructor cannot use the fatal ASSERT macros, so a failed load is reported here and
        // leaves gift null, which the test checks first.
        EXPECT_NE(look, nullptr);
        if (look != nullptr)
            if (Engine::GameObject* copy = content->Instantiate(*look)) gift = copy->GetComponent<GiftView>();
    }
    GiftView* gift = nullptr;
};

TEST_F(GiftViewTest, ACollectedGiftFliesTwoSecondsShrinkingInTheSecondAndIsThenDestroyed) {
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->OrderWhenCollect(), 50);
    gift->MoveImmediate({10.0f, -2.4f});
    gift->SetCollectEndPoint({8.0f, 4.0f});
    // The flight ends by destroying the object, so the test holds a Ref that turns false then. The
    // raw pointers taken below must not be used after that point.
    Engine::Ref<Engine::GameObject> object = gift->GetGameObject().SelfRef();
    auto* collider = object->GetComponent<Engine::BoxCollider2D>();
    auto* sparkles = object->GetComponentInChildren<Engine::ParticleSystem>();
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(sparkles, nullptr);

    auto* look = object->GetComponentInChildren<Engine::WorldSpriteRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->SortingOrder(), 2);

    gift->Collect();
    EXPECT_EQ(look->SortingOrder(), 50) << "drawn over the road while it flies";
    EXPECT_FALSE(collider->Enabled()) << "met once only";
    EXPECT_TRUE(sparkles->IsPlaying());
    // The clock runs 60 steps a second, so 54 steps are 0.9 s, just short of the halfway point.
    harness.Step(54);  // 0.9 s: not shrinking yet
    ASSERT_TRUE(object);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    harness.Step(36);  // 1.5 s
    ASSERT_TRUE(object);
    EXPECT_LT(object->GetTransform().LocalScale().x, 1.0f);
    EXPECT_GT(object->GetTransform().LocalScale().x, 0.5f);
    // That makes 114 steps. At an even speed, 0.05 of the 6.4 rise from -2.4 to 4.0 would remain,
    // or 0.32, inside the 0.5 tolerance.
    harness.Step(24);  // 1.9 s
    ASSERT_TRUE(object);
    EXPECT_NEAR(object->GetTransform().Position().y, 4.0f, 0.5f) << "almost at the counter";
    // Now 126 steps, or 2.1 s, a little past the end of the flight.
    harness.Step(12);
    EXPECT_FALSE(object) << "gone after its flight";
}

}  // namespace
