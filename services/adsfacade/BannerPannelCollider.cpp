/*
 * Fits a box collider to the banner by converting its pixel size and anchor into world units.
 * Awake looks up the collider once and keeps a reference; BannerUpdated then sets size, offset and
 * position together. A hidden banner arrives as size zero, which collapses the box.
 */
#include "services/adsfacade/BannerPannelCollider.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Camera.h"
#include "engine/platform/Screen.h"
#include "framework/services/GetScreen.h"

namespace Brenk::ADS::Core {

void BannerPannelCollider::Describe(Engine::FieldVisitor& v) { v.Field("margin", margin); }

void BannerPannelCollider::Awake() {
    if (auto* box = GetGameObject().GetComponent<Engine::BoxCollider2D>()) collider_ = box->SelfRef<Engine::BoxCollider2D>();
}

void BannerPannelCollider::BannerUpdated(Engine::Vec2 sz, Engine::Vec2 anchor) {
    Engine::BoxCollider2D* box = collider_.Get();
    // Awake leaves the reference unset when the object has no box collider.
    if (box == nullptr) return;
    Engine::Vec2 w{0.0f, 0.0f};
    Engine::Vec3 position{0.0f, 0.0f, 0.0f};
    if (Engine::Camera* camera = GetScreen::FindCamera()) {
        const Engine::Vec3 origin = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
        // Subtracting the converted screen origin from this corner cancels the camera's position
        // and leaves only a length.
        const Engine::Vec3 corner = camera->ScreenToWorldPoint({sz.x, sz.y, 0.0f});
        w = {corner.x - origin.x, corner.y - origin.y};
        const Engine::Screen& screen = GetWorld().GetScreen();
        position = camera->ScreenToWorldPoint({anchor.x * static_cast<float>(screen.Width()),
                                               anchor.y * static_cast<float>(screen.Height()), 0.0f});
    }
    // The margin is taken from the height on both axes: a 6 by 1 banner with margin 0.2 gives 6.2
    // by 1.2.
    box->SetSize({w.x + w.y * margin, w.y + w.y * margin});
    // Shifts the box inward from the anchored edge: anchor y 1 gives minus half the height, 0
    // gives plus half, and x 0.5 gives no shift.
    box->SetOffset({w.x / 2.0f * (1.0f - 2.0f * anchor.x), w.y / 2.0f * (1.0f - 2.0f * anchor.y)});
    GetTransform().SetPosition({position.x, position.y, 0.0f});
}

}  // namespace Brenk::ADS::Core
