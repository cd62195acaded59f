/*
 * Keeps a gift count that Start resets to zero and CollectGift raises by one, with ShowCount
 * rewriting the label after each change, so three gifts read "x3". If the label is gone, the count
 * still rises and only the text is skipped.
 */
#include "game/runner/ui/GiftCounter.h"

#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "engine/ui/Text.h"

namespace QuenbyKids::Runner::UI {

void GiftCounter::Describe(Engine::FieldVisitor& v) {
    v.Field("_countText", countText_).Field("_collectEndPoint", collectEndPoint_);
}

void GiftCounter::Start() {
    count_ = 0;
    ShowCount();
}

void GiftCounter::CollectGift() {
    ++count_;
    ShowCount();
}

void GiftCounter::ShowCount() {
    if (auto* text = countText_.Get()) text->SetText("x" + std::to_string(count_));
}

// The counter sits on a screen-space canvas (pixels) while gifts fly on the road (world
// units): the point goes through the race camera.
Engine::Vec2 GiftCounter::GiftCollectEndPoint() const {
    const Engine::GameObject* point = collectEndPoint_.Get();
    // Without an end point object the counter's own position stands in, so gifts still have
    // somewhere to fly.
    const Engine::Vec3 p = (point != nullptr ? *point : GetGameObject()).GetTransform().Position();
    if (const Engine::Camera* camera = Engine::Camera::Main(GetWorld())) {
        const Engine::Vec3 world = camera->ScreenToWorldPoint({p.x, p.y, 0.0f});
        return {world.x, world.y};
    }
    // With no main camera there is nothing to convert with, so the position is returned as it
    // stands.
    return {p.x, p.y};
}

void GiftCounter::Hide() { GetGameObject().SetActive(false); }
void GiftCounter::Show() { GetGameObject().SetActive(true); }

}  // namespace QuenbyKids::Runner::UI
