// Sprites in world units: their size from pixels per unit, their world box, and the
// screen corners the main camera lists them at, in draw order; read from a template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>

#include "engine/base/Log.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiator.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/WorldSpriteDrawList.h"
#include "engine/physics/WorldSpriteRenderer.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

// Absolute tolerance, used for world units in the bounds checks and for pixels in the corner
// checks.
constexpr float kTol = 1e-3f;

// Builds a sprite with no texture, since the tests here depend only on its measures. The size is
// in pixels and the pivot is a fraction of it, so the default {0.5, 0.5} is the middle. The result
// points to a const sprite: a test that wants another cut has to change a copy before handing it
// over.
std::shared_ptr<const Sprite> Look(Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_shared<Sprite>();
    s->size = size;
    s->pivot = pivot;
    return s;
}

// Checks both axes on their own, so a failure names the axis that is off and the label tells which
// corner it was.
void ExpectPoint(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

// A 1000 x 500 screen; the main camera (size 5 at the origin) puts 50 pixels in a world unit.
class WorldSpriteTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, and the world reference is taken
    // from the harness, so the harness has to stay first.
    Testing::Harness h{{.screenWidth = 1000, .screenHeight = 500}};
    World& w = h.GetWorld();
    // Not owned: the component belongs to an object of the world. It is null until SetUp has run.
    Camera* camera = nullptr;

    void SetUp() override {
        GameObject& o = w.CreateObject("Main Camera");
        // The tag is what makes this the main camera; the draw list finds nothing to project
        // through without it.
        o.SetTag(Camera::kMainCameraTag);
        camera = &o.AddComponent<Camera>();
        // The orthographic size is half the visible height. Size 5 shows 10 units over 500 pixels,
        // which gives the 50 pixels per unit the expected corners are worked out from.
        camera->SetOrthographicSize(5.0f);
    }
    // Makes an object with a renderer that has a centred sprite and the default pixels per unit.
    // The returned reference lets a test change the sprite, the order or the enabled state
    // afterwards.
    WorldSpriteRenderer& Place(const char* name, Vec3 at, Vec2 pixels, int order = 0, GameObject* parent = nullptr) {
        GameObject& o = w.CreateObject(name, parent);
        o.GetTransform().SetPosition(at);
        auto& r = o.AddComponent<WorldSpriteRenderer>();
        r.SetSprite(Look(pixels));
        r.SetSortingOrder(order);
        return r;
    }
};

TEST_F(WorldSpriteTest, SizeIsPixelsOverPixelsPerUnitAndTheCameraPutsItOnTheScreen) {
    // At the default 100 pixels per unit, 200 x 100 pixels are 2 x 1 units. The centred pivot puts
    // half of that on either side of (2, 1), so the box starts at (1, 0.5).
    WorldSpriteRenderer& r = Place("segment", {2, 1, 0}, {200, 100});
    const Rect b = r.Bounds();
    EXPECT_NEAR(b.x, 1.0f, kTol);
    EXPECT_NEAR(b.y, 0.5f, kTol);
    EXPECT_NEAR(b.width, 2.0f, kTol);
    EXPECT_NEAR(b.height, 1.0f, kTol);

    WorldSpriteDrawList list;
    auto items = list.Collect(w);
    // Asserted rather than expected, because the lines below index the first item.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].renderer, &r);
    // (2, 1) lands 100 px right of and 50 px above the centre (500, 250); 2 x 1 units = 100 x 50 px.
    ExpectPoint(items[0].corners[0], {550, 275}, "bottom-left");
    ExpectPoint(items[0].corners[1], {550, 325}, "top-left");
    ExpectPoint(items[0].corners[2], {650, 325}, "top-right");
    ExpectPoint(items[0].corners[3], {650, 275}, "bottom-right");

    // The camera moving or zooming moves the sprite on the screen, not in the world.
    camera->GetTransform().SetPosition({2, 1, -10});
    // Size 2.5 shows 5 units over 500 pixels, so a unit is now 100 pixels and the sprite 200 x
    // 100. The camera sits on the sprite's own x and y, which centres it on (500, 250): corners
    // run from (400, 200) to (600, 300).
    camera->SetOrthographicSize(2.5f);
    items = list.Collect(w);
    ASSERT_EQ(items.size(), 1u);
    ExpectPoint(items[0].corners[0], {400, 200}, "centred and twice as large");
    ExpectPoint(items[0].corners[2], {600, 300}, "centred and twice as large");
    EXPECT_NEAR(r.Bounds().width, 2.0f, kTol);
}

TEST_F(WorldSpriteTest, BoundsFollowPivotPixelsPerUnitAndTheWholeTransform) {
    GameObject& parent = w.CreateObject("container");
    parent.GetTransform().SetLocalScale({2, 2, 1});
    WorldSpriteRenderer& r = Place("segment", {0, 0, 0}, {200, 100}, 0, &parent);
    // A pivot of {0, 0} puts the bottom-left corner on the object's position, so the box starts at
    // 0 instead of reaching to both sides.
    r.SetSprite(Look({200, 100}, {0, 0}));
    // 200 x 100 pixels at 50 a unit are 4 x 2 units; the parent's scale of 2 makes them 8 x 4.
    r.SetPixelsPerUnit(50.0f);
    Rect b = r.Bounds();
    EXPECT_NEAR(b.x, 0.0f, kTol) << "the pivot sits at the origin";
    EXPECT_NEAR(b.width, 8.0f, kTol) << "4 units at 50 px a unit, scaled twice by the parent";
    EXPECT_NEAR(b.height, 4.0f, kTol);

    r.GetTransform().SetLocalRotation(90.0f);
    b = r.Bounds();
    EXPECT_NEAR(b.width, 4.0f, kTol) << "a quarter turn swaps the box's sides";
    EXPECT_NEAR(b.height, 8.0f, kTol);

    // Cut and padded looks measure as they are drawn.
    auto cut = std::make_shared<Sprite>(*Look({200, 100}));
    // The cut keeps half of the width: 100 of 200 pixels, 2 units at 50 a unit, 4 after the
    // parent's scale.
    cut->cut = {0.0f, 0.0f, 0.5f, 1.0f};
    r.SetSprite(cut);
    // The turn is undone first, or the width read below would be the sprite's height.
    r.GetTransform().SetLocalRotation(0.0f);
    EXPECT_NEAR(r.Bounds().width, 4.0f, kTol);
}

TEST_F(WorldSpriteTest, DrawOrderIsSortingOrderThenHierarchyAndHiddenOnesAreLeftOut) {
    WorldSpriteRenderer& back = Place("back", {0, 0, 0}, {100, 100}, 0);
    WorldSpriteRenderer& front = Place("front", {0, 0, 0}, {100, 100}, 50);
    // Made after "front" but parented to "back", with the same order as its parent. It must come
    // second, so the hierarchy decides between equal orders and the parent is drawn before its
    // child.
    WorldSpriteRenderer& child = Place("child", {0, 0, 0}, {100, 100}, 0, &back.GetGameObject());
    // Three separate reasons to be left out: an inactive object, a disabled component and a
    // missing sprite.
    Place("inactive", {0, 0, 0}, {100, 100}).GetGameObject().SetActive(false);
    Place("disabled", {0, 0, 0}, {100, 100}).SetEnabled(false);
    Place("empty", {0, 0, 0}, {100, 100}).SetSprite(nullptr);

    WorldSpriteDrawList list;
    auto items = list.Collect(w);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].renderer, &back);
    EXPECT_EQ(items[1].renderer, &child);
    EXPECT_EQ(items[2].renderer, &front) << "a higher sorting order draws over the hierarchy";

    // A negative order is valid and sorts before the default 0. Collecting again has to pick up
    // the change.
    front.SetSortingOrder(-1);
    items = list.Collect(w);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].renderer, &front);
}

TEST_F(WorldSpriteTest, WithoutAMainCameraNothingIsListed) {
    Place("segment", {0, 0, 0}, {100, 100});
    // The camera component stays alive and enabled; only the tag is gone, so the lookup must go by
    // tag.
    camera->GetGameObject().SetTag("Untagged");
    WorldSpriteDrawList list;
    EXPECT_TRUE(list.Collect(w).empty());
}

TEST_F(WorldSpriteTest, PixelsPerUnitAtOrBelowZeroIsRefusedWithALog) {
    WorldSpriteRenderer& r = Place("segment", {0, 0, 0}, {100, 100});
    // Has to exist before the two refused calls, so that it counts one error for each.
    LogCapture logs;
    r.SetPixelsPerUnit(0.0f);
    r.SetPixelsPerUnit(-5.0f);
    EXPECT_FLOAT_EQ(r.PixelsPerUnit(), WorldSpriteRenderer::kDefaultPixelsPerUnit);
    EXPECT_EQ(logs.Count(LogLevel::Error), 2u);
    // The refused values left the default in place, so 100 pixels still measure 1 unit.
    EXPECT_NEAR(r.Bounds().width, 1.0f, kTol);
}

// Resolver that fails for each address: it fills in the error and returns null. The template below
// names no asset, so its fields can be read without one.
class NoAssets : public AssetResolver {
public:
    std::shared_ptr<const void> Resolve(const AssetAddress&, std::type_index, std::string& error) override {
        error = "no assets in this test";
        return nullptr;
    }
};

TEST_F(WorldSpriteTest, FieldsReadFromATemplate) {
    ComponentRegistry registry;
    // The component type has to be registered before the template is instantiated, as the template
    // refers to it by its type string.
    RegisterPhysicsComponents(registry);
    NoAssets assets;
    Instantiator maker(w, registry, assets);
    GameObject* o = maker.Instantiate(ObjectTemplate::Parse(
        R"({"name": "Gift", "components": [{"type": "WorldSpriteRenderer",
            "fields": {"color": "#ff0000", "sortingOrder": 7, "pixelsPerUnit": 64}}]})",
        "Gift", "gift.template.json"));
    ASSERT_NE(o, nullptr);
    auto* r = o->GetComponent<WorldSpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->SortingOrder(), 7);
    EXPECT_FLOAT_EQ(r->PixelsPerUnit(), 64.0f);
    // "#ff0000" has full red and no green, so a green of 0 comes from the parsed text.
    EXPECT_FLOAT_EQ(r->GetColor().g, 0.0f);
}

}  // namespace
