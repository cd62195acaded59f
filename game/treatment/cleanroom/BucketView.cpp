/*
 * Keeps one shared handle to the bucket enabled last, through which static callers reach it
 * without a scene reference. Disabling a bucket does not clear the handle; it stays current until
 * another is enabled or it is destroyed.
 */
#include "game/treatment/cleanroom/BucketView.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace QuenbyKids::Molari::UI::Views {
namespace {
// Held by handle, so a destroyed bucket reads as none.
Engine::Ref<BucketView>& Current() {
    static Engine::Ref<BucketView> current;
    return current;
}
}  // namespace

void BucketView::Describe(Engine::FieldVisitor& v) { v.Field("m_Tip", tip_); }

BucketView* BucketView::Instance() { return Current().Get(); }

Engine::Vec2 BucketView::GetPos() {
    BucketView* bucket = Instance();
    // Callers cannot tell this from a bucket standing at the origin; Instance() can.
    if (bucket == nullptr) return {0.0f, 0.0f};
    const Engine::Vec3 at = bucket->GetTransform().Position();
    return {at.x, at.y};
}

void BucketView::OnEnable() { Current() = SelfRef<BucketView>(); }

void BucketView::ShowTip() {
    if (Engine::GameObject* tip = tip_.Get()) tip->SetActive(true);
}

void BucketView::HideTip() {
    if (Engine::GameObject* tip = tip_.Get()) tip->SetActive(false);
}

}  // namespace QuenbyKids::Molari::UI::Views
