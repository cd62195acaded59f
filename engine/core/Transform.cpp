/*
 * Places objects by combining their own local values with what their parent has resolved. Setters
 * store a value and mark the transform and those below it stale; queries go through Resolve, which
 * recomputes only when needed, parents first, and keeps the result. Changes to rect values also
 * pass through RectChanged, which leaves marks for the layout groups. The two kinds of mark are
 * independent: resolving a transform ends its staleness but leaves its layout marks standing.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace Engine {

namespace {

// A zero scale maps its axis to 0 instead of dividing by it.
float SafeInverse(float s) { return s != 0.0f ? 1.0f / s : 0.0f; }

}  // namespace

// ---- Affine maps

Vec3 Transform::Affine::Apply(Vec3 p) const {
    return {m00 * p.x + m01 * p.y + t.x, m10 * p.x + m11 * p.y + t.y, zScale * p.z + zOffset};
}

Transform::Affine Transform::Affine::After(const Affine& inner) const {
    Affine r;
    r.m00 = m00 * inner.m00 + m01 * inner.m10;
    r.m01 = m00 * inner.m01 + m01 * inner.m11;
    r.m10 = m10 * inner.m00 + m11 * inner.m10;
    r.m11 = m10 * inner.m01 + m11 * inner.m11;
    // The inner translation goes through the outer matrix before the outer one is added: an outer
    // scale of 2 with offset 10 around an inner offset of 3 gives 2 * 3 + 10 = 16.
    r.t = {m00 * inner.t.x + m01 * inner.t.y + t.x, m10 * inner.t.x + m11 * inner.t.y + t.y};
    r.zScale = zScale * inner.zScale;
    r.zOffset = zScale * inner.zOffset + zOffset;
    return r;
}

// ---- Cache

void Transform::Invalidate() {
    // The early return relies on resolving a child having resolved its parents first, so nothing
    // below a stale transform is fresh. Several changes with no query between them therefore walk
    // the subtree once.
    if (stale_) return;
    stale_ = true;
    // Drawing resolves what it draws, so a transform still stale was not drawn since its
    // last change: only the first change after a draw has to tell the renderer.
    owner_.GetWorld().Drawn().Bump();
    for (std::size_t i = 0; i < owner_.ChildCount(); ++i) owner_.Child(i)->GetTransform().Invalidate();
}

// Runs after the link has changed: Parent() is the new parent, whose layout has another child to
// place. The former parent gets no mark here.
void Transform::ParentChanged() {
    Invalidate();
    SizeMayHaveChanged();
    if (GameObject* parent = owner_.Parent()) parent->GetTransform().MarkLayoutDirty();
}

// ---- Layout marks

void Transform::MarkLayoutDirty() {
    layoutDirty_ = true;
    // Up to the root every time: a pass that skipped an inactive subtree left marks below cleared parents.
    for (GameObject* o = owner_.Parent(); o != nullptr; o = o->Parent()) o->GetTransform().layoutDirtyBelow_ = true;
}

void Transform::PlacementChanged() {
    if (GameObject* parent = owner_.Parent()) parent->GetTransform().MarkLayoutDirty();
}

void Transform::RectChanged(bool resized) {
    Invalidate();
    PlacementChanged();
    // Moving the object or its pivot leaves its size alone, so its own layout and its stretched
    // children need no marks then.
    if (resized) SizeMayHaveChanged();
}

void Transform::SizeMayHaveChanged() {
    MarkLayoutDirty();
    MarkStretchedChildren();
}

void Transform::MarkStretchedChildren() {
    for (std::size_t i = 0; i < owner_.ChildCount(); ++i) {
        Transform& child = owner_.Child(i)->GetTransform();
        // A child whose anchors coincide is as large as its size delta, whatever the parent
        // measures, so the walk need not go below it.
        if (!child.Stretches()) continue;
        child.layoutDirty_ = true;
        // SizeMayHaveChanged has already marked the parents above the starting object, so this
        // completes the trail a layout pass follows down from the root.
        layoutDirtyBelow_ = true;
        child.MarkStretchedChildren();
    }
}

const Transform::Resolved& Transform::Resolve() const {
    // A new screen size walks no tree: a transform notices the changed version at its next query.
    if (stale_ || screenVersion_ != owner_.GetWorld().GetScreen().SizeVersion()) Recompute();
    return cache_;
}

void Transform::Recompute() const {
    const GameObject* parent = owner_.Parent();
    const Resolved* above = parent != nullptr ? &parent->GetTransform().Resolve() : nullptr;
    Resolved& r = cache_;

    // The parent's rectangle in the parent's space: the screen's for a root, none for a plain parent.
    Rect parentRect{};
    if (parent == nullptr) {
        const Vec2 screen = owner_.GetWorld().GetScreen().Size();
        parentRect = {0.0f, 0.0f, screen.x, screen.y};
    } else if (parent->GetTransform().isRect_) {
        const Vec2 pivot = parent->GetTransform().pivot_;
        // The rectangle is placed around the parent's pivot, which is its local origin: a 200 by
        // 100 parent with pivot 0.5, 0.5 starts at -100, -50.
        parentRect = {-pivot.x * above->size.x, -pivot.y * above->size.y, above->size.x, above->size.y};
    }
    // Anchors at 0 and 1 in an 800 wide parent with a size delta of -20 give 800 - 20 = 780.
    r.size = Vec2::Scale(anchorMax_ - anchorMin_, parentRect.Size()) + sizeDelta_;
    // The pivot's place when the anchored position is zero: the point of the
    // anchor box chosen by the pivot, in the parent's space.
    const Vec2 aMin = parentRect.Min() + Vec2::Scale(anchorMin_, parentRect.Size());
    const Vec2 aMax = parentRect.Min() + Vec2::Scale(anchorMax_, parentRect.Size());
    // If that anchor box spans 0 to 800, a pivot of 0.25 puts the reference at 200.
    r.anchorReference = aMin + Vec2::Scale(aMax - aMin, pivot_);
    r.localPosition = isRect_ ? Vec3{r.anchorReference + anchoredPosition_, localPosition_.z} : localPosition_;

    // Scale, then rotate, then move; and back.
    float c = 1.0f, s = 0.0f;
    if (localRotation_ != 0.0f) {
        const float rad = localRotation_ * kDegToRad;
        c = std::cos(rad);
        s = std::sin(rad);
    }
    Affine toParent;
    toParent.m00 = c * localScale_.x;
    toParent.m01 = -s * localScale_.y;
    toParent.m10 = s * localScale_.x;
    toParent.m11 = c * localScale_.y;
    toParent.t = r.localPosition.xy();
    toParent.zScale = localScale_.z;
    toParent.zOffset = r.localPosition.z;
    Affine fromParent;
    const float ix = SafeInverse(localScale_.x), iy = SafeInverse(localScale_.y), iz = SafeInverse(localScale_.z);
    // Undoes the steps in reverse: move back, rotate back, then divide by the scale. With scale 2
    // at x = 10 and no rotation, 14 maps to 0.5 * 14 - 5 = 2.
    fromParent.m00 = ix * c;
    fromParent.m01 = ix * s;
    fromParent.m10 = -iy * s;
    fromParent.m11 = iy * c;
    const Vec2 lp = r.localPosition.xy();
    fromParent.t = {-(fromParent.m00 * lp.x + fromParent.m01 * lp.y), -(fromParent.m10 * lp.x + fromParent.m11 * lp.y)};
    fromParent.zScale = iz;
    fromParent.zOffset = -r.localPosition.z * iz;

    if (above != nullptr) {
        r.toWorld = above->toWorld.After(toParent);
        // The inverse composes the other way round: from the world into the parent's space first,
        // then into this one.
        r.toLocal = fromParent.After(above->toLocal);
        r.rotation = above->rotation + localRotation_;
        // A plain product per axis. When a rotated child sits under an unevenly scaled parent the
        // true map is skewed; toWorld carries that skew, this value cannot.
        r.lossyScale = Vec3::Scale(above->lossyScale, localScale_);
    } else {
        r.toWorld = toParent;
        r.toLocal = fromParent;
        r.rotation = localRotation_;
        r.lossyScale = localScale_;
    }

    // A plain object gets an empty rectangle, so its four corners fall on its origin and worldRect
    // has no area.
    const Rect local = isRect_ ? Rect{-pivot_.x * r.size.x, -pivot_.y * r.size.y, r.size.x, r.size.y} : Rect{};
    const Vec3 corners[4] = {r.toWorld.Apply({local.x, local.y, 0}), r.toWorld.Apply({local.x, local.y + local.height, 0}),
                             r.toWorld.Apply({local.x + local.width, local.y + local.height, 0}),
                             r.toWorld.Apply({local.x + local.width, local.y, 0})};
    // All four corners are needed because rotation can make any of them the extreme: a square of
    // side 2 turned by 45 degrees needs a box about 2.83 wide.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    r.worldRect = {minX, minY, maxX - minX, maxY - minY};

    stale_ = false;
    screenVersion_ = owner_.GetWorld().GetScreen().SizeVersion();
}

// ---- Local placement

void Transform::MakeRect() {
    if (isRect_) return;
    isRect_ = true;
    // From here on x and y of localPosition_ are no longer read; the place comes from the anchors
    // and the anchored position, while z still counts.
    RectChanged(true);
}

Vec3 Transform::LocalPosition() const { return Resolve().localPosition; }

void Transform::SetLocalPosition(Vec3 p) {
    if (!isRect_) {
        const bool changed = p != localPosition_;
        localPosition_ = p;
        if (changed) Invalidate();
        return;
    }
    // Turns the wanted position into an offset from the anchors: with the reference at 400, asking
    // for 450 stores 50. The reference does not depend on the anchored position, so it can be
    // resolved before the write.
    const Vec2 anchored = p.xy() - Resolve().anchorReference;
    const bool changed = anchored != anchoredPosition_ || p.z != localPosition_.z;
    anchoredPosition_ = anchored;
    localPosition_.z = p.z;
    if (!changed) return;
    RectChanged(false);
}

void Transform::SetLocalRotation(float degrees) {
    const bool changed = degrees != localRotation_;
    localRotation_ = degrees;
    if (changed) Invalidate();
}

void Transform::SetLocalScale(Vec3 s) {
    const bool changed = s != localScale_;
    localScale_ = s;
    if (changed) Invalidate();
}

// ---- World placement

Vec3 Transform::Position() const {
    // Where the local origin lands: the map's translation.
    const Affine& m = Resolve().toWorld;
    return {m.t.x, m.t.y, m.zOffset};
}

void Transform::SetPosition(Vec3 p) {
    const GameObject* parent = owner_.Parent();
    SetLocalPosition(parent == nullptr ? p : parent->GetTransform().InverseTransformPoint(p));
}

float Transform::Rotation() const { return Resolve().rotation; }

void Transform::SetRotation(float degrees) {
    const GameObject* parent = owner_.Parent();
    // Angles are not wrapped: under a parent at 350 degrees, a world rotation of 10 is stored as
    // -340.
    SetLocalRotation(parent == nullptr ? degrees : degrees - parent->GetTransform().Rotation());
}

Vec3 Transform::LossyScale() const { return Resolve().lossyScale; }

Vec3 Transform::TransformPoint(Vec3 local) const { return Resolve().toWorld.Apply(local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Resolve().toLocal.Apply(world); }

// ---- Rect layout

void Transform::SetAnchors(Vec2 min, Vec2 max) {
    // Comes before the comparison, so passing the values already held still turns a plain object
    // into a rect object.
    MakeRect();
    const bool changed = min != anchorMin_ || max != anchorMax_;
    anchorMin_ = min;
    anchorMax_ = max;
    if (!changed) return;
    RectChanged(true);
}

void Transform::SetPivot(Vec2 v) {
    MakeRect();
    const bool changed = v != pivot_;
    pivot_ = v;
    if (!changed) return;
    // The pivot moves the local origin and with it the children's parent rectangle, but the size
    // does not depend on it.
    RectChanged(false);
}

void Transform::SetSizeDelta(Vec2 v) {
    MakeRect();
    const bool changed = v != sizeDelta_;
    sizeDelta_ = v;
    if (!changed) return;
    RectChanged(true);
}

void Transform::SetAnchoredPosition(Vec2 v) {
    MakeRect();
    const bool changed = v != anchoredPosition_;
    anchoredPosition_ = v;
    if (!changed) return;
    RectChanged(false);
}

Vec2 Transform::Size() const { return Resolve().size; }

Rect Transform::LocalRect() const {
    const Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void Transform::WorldCorners(Vec3 out[4]) const {
    const Resolved& r = Resolve();
    // The check is needed because Size and LocalRect also give a plain object a size, 100 by 100
    // with the default fields.
    const Rect l = isRect_ ? LocalRect() : Rect{};
    out[0] = r.toWorld.Apply({l.x, l.y, 0});
    out[1] = r.toWorld.Apply({l.x, l.y + l.height, 0});
    out[2] = r.toWorld.Apply({l.x + l.width, l.y + l.height, 0});
    out[3] = r.toWorld.Apply({l.x + l.width, l.y, 0});
}

Rect Transform::WorldRect() const { return Resolve().worldRect; }

}  // namespace Engine
