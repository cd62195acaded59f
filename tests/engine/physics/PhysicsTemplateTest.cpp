/*
 * Builds a vehicle from a JSON template and checks that the values written there reach the physics
 * components and change what queries and cameras answer. The text is parsed, a registry turns its
 * component type names into components, and the instantiator creates the object tree in the world.
 * The test then steps the world and puts questions to the finished objects, so a field that was
 * read but not applied shows up as well.
 */
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiator.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Camera.h"
#include "engine/physics/LineRenderer.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

// The instantiator needs a resolver, but the template names no asset, so each lookup may fail with
// a message.
class NoAssets : public AssetResolver {
public:
    std::shared_ptr<const void> Resolve(const AssetAddress&, std::type_index, std::string& error) override {
        error = "no assets in this test";
        return nullptr;
    }
};

// Child positions are local: the Shield's (0, 100) lands at world (300, 300). The two line colours
// use different forms, a hex string and a list of numbers, and neither gives an alpha.
constexpr const char* kVehicle = R"({
  "name": "Vehicle", "position": [300, 200, 0],
  "components": [
    {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "mass": 3}},
    {"type": "BoxCollider2D", "fields": {"offset": [10, 0], "size": [40, 20], "isTrigger": true}}
  ],
  "children": [
    {"name": "Shield", "position": [0, 100, 0],
     "components": [{"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [30, 0], [0, 30]]}}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "fields": {"orthographicSize": 360}}]},
    {"name": "Glass",
     "components": [{"type": "Camera", "fields": {"orthographicSize": 72, "rect": [0.25, 0.5, 0.2, 0.4]}},
                    {"type": "LineRenderer", "fields": {"positions": [[0, 0, -1], [10, 0, -1]], "startWidth": 2,
                     "endWidth": 1, "startColor": "#ff0000", "endColor": [0, 0, 1], "useWorldSpace": false}}]}
  ]
})";

}  // namespace

TEST(PhysicsTemplate, FieldsReadFromATemplateShapeThePhysics) {
    Testing::Harness h;
    World& w = h.GetWorld();
    ComponentRegistry registry;
    // Must come before Instantiate, since the template knows its components only by their
    // registered names.
    RegisterPhysicsComponents(registry);
    NoAssets assets;
    Instantiator maker(w, registry, assets);
    GameObject* vehicle = maker.Instantiate(ObjectTemplate::Parse(kVehicle, "Vehicle", "vehicle.template.json"));
    ASSERT_NE(vehicle, nullptr);

    auto* body = vehicle->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Type(), BodyType2D::Kinematic);
    EXPECT_EQ(body->Mass(), 3.0f);
    h.Step(5, 0.02f);
    EXPECT_EQ(vehicle->GetTransform().Position().y, 200.0f);  // kinematic: no fall

    Physics2D& physics = Physics2D::For(w);
    auto* box = vehicle->GetComponent<BoxCollider2D>();
    EXPECT_EQ(physics.OverlapPoint({330, 209}), box);  // x 290..330 after the offset
    EXPECT_EQ(physics.OverlapPoint({289, 200}), nullptr);
    EXPECT_TRUE(box->IsTrigger());
    // From the Shield at (300, 300) this is (5, 5), and 5 + 5 is below the triangle's 30; (325,
    // 325) gives 25 + 25 = 50.
    EXPECT_EQ(physics.OverlapPoint({305, 305}), vehicle->Find("Shield")->GetComponent<PolygonCollider2D>());
    EXPECT_EQ(physics.OverlapPoint({325, 325}), nullptr);  // beyond the triangle's long side

    // Two children carry a camera; the tag read from the template singles out this one.
    Camera* cam = Camera::Main(w);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->OrthographicSize(), 360.0f);

    GameObject* glassObject = vehicle->Find("Glass");
    ASSERT_NE(glassObject, nullptr);
    auto* glass = glassObject->GetComponent<Camera>();
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->ViewportRect(), (Rect{0.25f, 0.5f, 0.2f, 0.4f}));
    // 0.25 * 1280 = 320 and 0.4 * 720 = 288.
    EXPECT_FLOAT_EQ(glass->PixelRect().x, 320.0f);  // of the 1280 x 720 screen
    EXPECT_FLOAT_EQ(glass->PixelRect().height, 288.0f);
    auto* line = glassObject->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->Positions()[1], (Vec3{10, 0, -1}));
    EXPECT_EQ(line->StartWidth(), 2.0f);
    EXPECT_EQ(line->EndWidth(), 1.0f);
    // The missing alpha comes out as 1.
    EXPECT_EQ(line->StartColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(line->EndColor(), (Color{0, 0, 1, 1}));
    EXPECT_FALSE(line->UseWorldSpace());
    // Local points follow the object: the glass sits at the vehicle's (300, 200).
    EXPECT_EQ(line->WorldPosition(1), (Vec3{310, 200, -1}));
}
