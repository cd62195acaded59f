// The simple obstacle after a hit: its look fades out in half a second (or the half
// second just passes without a look), then its collider goes and the model hears it,
// once; an obstacle destroyed meanwhile calls nobody.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/WorldSpriteRenderer.h"
#include "engine/tween/IAlphaTarget.h"
#include "game/runner/RunnerComponents.h"
#include "game/runner/views/SimpleObstacleView.h"
#include "tests/framework/bundles/BundlesFixture.h"

namespace {

using QuenbyKids::Runner::Views::SimpleObstacleView;

// A look that only stores its alpha: the fade writes through SetAlpha and the tests read the same
// number back from the public field. It starts at 1, fully opaque.
class AlphaLook final : public Engine::Component, public Engine::IAlphaTarget {
public:
    void Describe(Engine::FieldVisitor&) {}
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float alpha = 1.0f;
};

class SimpleObstacleViewTest : public BundlesFixture {
protected:
    // Types are registered before any template is instantiated, because the JSON refers to them by
    // name. The three templates differ mainly in what can fade: Rock has an AlphaLook child, Cone
    // a WorldSpriteRenderer child, Bare no child at all.
    SimpleObstacleViewTest() {
        QuenbyKids::Runner::RegisterRunnerComponents(components);
        Engine::RegisterPhysicsComponents(components);
        components.Add<AlphaLook>("AlphaLook");
        auto& scenes = world().Scenes();
        scenes.SetActiveScene(scenes.CreateScene("runner"));
        std::filesystem::create_directories(harness.GetPaths().resources);
        std::ofstream(harness.GetPaths().resources / "Rock.template.json") << R"({"name": "Rock", "components": [
            {"type": "BoxCollider2D", "fields": {"isTrigger": true}},
            {"type": "QuenbyKids.Runner.Views.SimpleObstacleView", "fields": {"_number": 3}}],
            "children": [{"name": "Look", "components": [{"type": "AlphaLook"}]}]})";
        std::ofstream(harness.GetPaths().resources / "Cone.template.json") << R"({"name": "Cone", "components": [
            {"type": "BoxCollider2D", "fields": {"isTrigger": true}},
            {"type": "QuenbyKids.Runner.Views.SimpleObstacleView", "fields": {"_number": 5}}],
            "children": [{"name": "Look", "components": [{"type": "WorldSpriteRenderer", "fields": {"color": "#ff8000"}}]}]})";
        std::ofstream(harness.GetPaths().resources / "Bare.template.json") << R"({"name": "Bare", "components": [
            {"type": "BoxCollider2D", "fields": {"isTrigger": true}},
            {"type": "QuenbyKids.Runner.Views.SimpleObstacleView", "fields": {"_number": 4}}]})";
    }
    // Gives null when the template doesn't load, isn't instantiated or carries no
    // SimpleObstacleView, so each caller asserts the pointer before using it.
    SimpleObstacleView* Make(const char* name) {
        auto look = content->Load<Engine::ObjectTemplate>(name);
        Engine::GameObject* copy = look ? content->Instantiate(*look) : nullptr;
        return copy != nullptr ? copy->GetComponent<SimpleObstacleView>() : nullptr;
    }
    static bool HasCollider(SimpleObstacleView& view) { return view.GetGameObject().GetComponent<Engine::BoxCollider2D>() != nullptr; }
};

TEST_F(SimpleObstacleViewTest, AHitObstacleFadesThenLosesItsColliderAndReportsOnce) {
    struct Case {
        const char* name;
        float number;
        bool hasLook;
    } const cases[] = {{"Rock", 3.0f, true}, {"Cone", 5.0f, true}, {"Bare", 4.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimpleObstacleView* view = Make(c.name);
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->Number(), c.number);
        // The look is an alpha component or the obstacle's road sprite, whose colour keeps its hue.
        auto* alphaLook = view->GetGameObject().GetComponentInChildren<AlphaLook>();
        auto* spriteLook = view->GetGameObject().GetComponentInChildren<Engine::WorldSpriteRenderer>();
        const bool hasLook = alphaLook != nullptr || spriteLook != nullptr;
        EXPECT_EQ(hasLook, c.hasLook);
        // Call this only when hasLook is true: for Bare both pointers are null and the sprite
        // branch would dereference one. It reads the live value each time, so one lambda serves
        // halfway and after the end.
        auto alpha = [&] { return alphaLook != nullptr ? alphaLook->alpha : spriteLook->GetColor().a; };
        int hidden = 0;
        view->HideAfterColision([&] { ++hidden; });
        harness.Step(15);  // a quarter of a second
        EXPECT_EQ(hidden, 0);
        EXPECT_TRUE(HasCollider(*view));
        if (hasLook) {
            // At 15 of about 30 frames the fade is under way, so the alpha lies strictly between
            // its ends. No exact value is fixed, which leaves the easing free.
            EXPECT_GT(alpha(), 0.0f);
            EXPECT_LT(alpha(), 1.0f);
        }
        // 15 + 20 = 35 frames, about 0.58 s, so the half second is over with five frames to spare
        // for rounding.
        harness.Step(20);
        EXPECT_EQ(hidden, 1);
        EXPECT_FALSE(HasCollider(*view));
        if (hasLook) {
            EXPECT_FLOAT_EQ(alpha(), 0.0f);
        }
        if (spriteLook != nullptr) {
            // The template's #ff8000 has red at full, so red still reading 1 with the alpha at 0
            // shows that the fade didn't darken it.
            EXPECT_FLOAT_EQ(spriteLook->GetColor().r, 1.0f);
        }
        EXPECT_TRUE(view->GetGameObject().ActiveSelf()) << "the faded obstacle stays on the road";
        harness.Step(30);
        EXPECT_EQ(hidden, 1);
    }
}

TEST_F(SimpleObstacleViewTest, AnObstacleDestroyedWhileFadingReportsNothing) {
    for (const char* name : {"Rock", "Cone", "Bare"}) {
        SCOPED_TRACE(name);
        SimpleObstacleView* view = Make(name);
        ASSERT_NE(view, nullptr);
        int hidden = 0;
        view->HideAfterColision([&] { ++hidden; });
        // Five frames, about 0.08 s, leave the fade well short of its end when the obstacle is
        // destroyed.
        harness.Step(5);
        view->DestroyObstacle();
        // 65 frames in all is more than twice the half second, so a call still pending would have
        // come by now. The view isn't touched after DestroyObstacle; only the local counter is
        // read.
        harness.Step(60);
        EXPECT_EQ(hidden, 0);
    }
}

}  // namespace
