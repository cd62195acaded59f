#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

void Transform::MakeRect() {
    if (isRect_) return;
    isRect_ = true;
}

Rect Transform::ParentRect() const {
    const GameObject* parent = owner_.Parent();
    if (parent == nullptr) {
        // A root rect object lays out against the screen.
        const Vec2 size = owner_.GetWorld().GetScreen().Size();
        return {0.0f, 0.0f, size.x, size.y};
    }
    const Transform& pt = parent->GetTransform();
    if (!pt.isRect_) return {};
    return pt.LocalRect();
}

Vec2 Transform::Size() const {
    const Rect parent = ParentRect();
    const Vec2 spread = Vec2::Scale(anchorMax_ - anchorMin_, parent.Size());
    return spread + sizeDelta_;
}

Rect Transform::LocalRect() const {
    const Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 Transform::AnchorReference() const {
    // The pivot's place when the anchored position is zero: the point of the
    // anchor box chosen by the pivot, in the parent's space.
    const Rect parent = ParentRect();
    const Vec2 aMin = parent.Min() + Vec2::Scale(anchorMin_, parent.Size());
    const Vec2 aMax = parent.Min() + Vec2::Scale(anchorMax_, parent.Size());
    return aMin + Vec2::Scale(aMax - aMin, pivot_);
}

Vec3 Transform::LocalPosition() const {
    if (!isRect_) return localPosition_;
    const Vec2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

void Transform::SetLocalPosition(Vec3 p) {
    if (!isRect_) {
        localPosition_ = p;
        return;
    }
    anchoredPosition_ = p.xy() - AnchorReference();
    localPosition_.z = p.z;
}

Vec3 Transform::Position() const {
    const GameObject* parent = owner_.Parent();
    const Vec3 local = LocalPosition();
    if (parent == nullptr) return local;
    return parent->GetTransform().TransformPoint(local);
}

void Transform::SetPosition(Vec3 p) {
    const GameObject* parent = owner_.Parent();
    SetLocalPosition(parent == nullptr ? p : parent->GetTransform().InverseTransformPoint(p));
}

float Transform::Rotation() const {
    const GameObject* parent = owner_.Parent();
    return parent == nullptr ? localRotation_ : parent->GetTransform().Rotation() + localRotation_;
}

void Transform::SetRotation(float degrees) {
    const GameObject* parent = owner_.Parent();
    localRotation_ = parent == nullptr ? degrees : degrees - parent->GetTransform().Rotation();
}

Vec3 Transform::LossyScale() const {
    const GameObject* parent = owner_.Parent();
    return parent == nullptr ? localScale_ : Vec3::Scale(parent->GetTransform().LossyScale(), localScale_);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 scaled = Vec3::Scale(local, localScale_);
    const Vec2 rotated = scaled.xy().Rotated(localRotation_);
    const Vec3 inParent = Vec3{rotated, scaled.z} + LocalPosition();
    const GameObject* parent = owner_.Parent();
    return parent == nullptr ? inParent : parent->GetTransform().TransformPoint(inParent);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const GameObject* parent = owner_.Parent();
    const Vec3 inParent = parent == nullptr ? world : parent->GetTransform().InverseTransformPoint(world);
    const Vec3 offset = inParent - LocalPosition();
    const Vec2 unrotated = offset.xy().Rotated(-localRotation_);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(offset.z, localScale_.z)};
}

void Transform::WorldCorners(Vec3 out[4]) const {
    const Rect r = isRect_ ? LocalRect() : Rect{};
    out[0] = TransformPoint({r.x, r.y, 0});
    out[1] = TransformPoint({r.x, r.y + r.height, 0});
    out[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = TransformPoint({r.x + r.width, r.y, 0});
}

Rect Transform::WorldRect() const {
    Vec3 c[4];
    WorldCorners(c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace Engine
