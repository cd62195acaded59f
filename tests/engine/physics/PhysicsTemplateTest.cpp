#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiator.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

class NoAssets : public AssetResolver {
public:
    std::shared_ptr<const void> Resolve(const AssetAddress&, std::type_index, std::string& error) override {
        error = "no assets in this test";
        return nullptr;
    }
};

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
     "components": [{"type": "Camera", "fields": {"orthographicSize": 360}}]}
  ]
})";

}  // namespace

TEST(PhysicsTemplate, FieldsReadFromATemplateShapeThePhysics) {
    Testing::Harness h;
    World& w = h.GetWorld();
    ComponentRegistry registry;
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
    EXPECT_EQ(physics.OverlapPoint({305, 305}), vehicle->Find("Shield")->GetComponent<PolygonCollider2D>());
    EXPECT_EQ(physics.OverlapPoint({325, 325}), nullptr);  // beyond the triangle's long side

    Camera* cam = Camera::Main(w);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->OrthographicSize(), 360.0f);
}
