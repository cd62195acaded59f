#pragma once
// Placement of a game object: 2D position (with a pass-through z), rotation about
// z in degrees and scale, local to the parent and in the world. Objects of UI
// trees are "rect" objects: their local position is resolved from anchors,
// pivot, size and anchored position against the parent's rectangle (the
// screen's for a root rect object), the way screen layouts expect.
//
// What a query resolves (size, local position, the maps to and from the world)
// is cached; a change of the transform, a parent's or the screen size marks it
// stale, so a query costs O(1) while nothing above the object moved. Setting a
// value equal to the current one changes nothing.

#include <cstdint>

#include "engine/base/Math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // ---- Local placement
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    // ---- World placement (through every parent)
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // ---- Rect layout (UI). Any setter turns the object into a rect object.
    bool IsRect() const { return isRect_; }
    void MakeRect();
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
    void SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Resolved size of the rectangle (anchors spread plus size delta).
    Vec2 Size() const;
    // The rectangle in the object's own local space: min at -pivot * size.
    Rect LocalRect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vec3 out[4]) const;
    // Axis-aligned world rectangle around the corners (the screen rectangle of UI).
    Rect WorldRect() const;

    // ---- Hierarchy
    // The object moved under another parent (or became a root): resolves again and marks the layouts
    // it touches. The hierarchy calls it.
    void ParentChanged();

    // ---- Layout marks, read by the UI's layout groups through their root canvas.
    // Set when the layout groups of this object must place its children again: a child came, went,
    // moved in order, was switched on or off or changed a placement a layout reads or sets, or this
    // object's size may have changed. Marks survive inactive spells; nothing clears them but a layout pass.
    bool LayoutDirty() const { return layoutDirty_; }
    // Set when some object below has its layout mark.
    bool LayoutDirtyBelow() const { return layoutDirtyBelow_; }
    // Sets this object's mark and the below mark of every parent.
    void MarkLayoutDirty();
    void ClearLayoutDirty() { layoutDirty_ = false; }
    void ClearLayoutDirtyBelow() { layoutDirtyBelow_ = false; }

private:
    // An affine map of the plane (xy) with z scaled and offset on its own: xy' = M xy + t.
    struct Affine {
        float m00 = 1.0f, m01 = 0.0f, m10 = 0.0f, m11 = 1.0f;
        Vec2 t{};
        float zScale = 1.0f, zOffset = 0.0f;
        Vec3 Apply(Vec3 p) const;
        // This map after `inner`: (this ∘ inner)(p) = this(inner(p)).
        Affine After(const Affine& inner) const;
    };
    struct Resolved {
        Vec2 size{};
        Vec2 anchorReference{};
        Vec3 localPosition{};
        Affine toWorld{};
        Affine toLocal{};
        Rect worldRect{};
        float rotation = 0.0f;
        Vec3 lossyScale{1.0f, 1.0f, 1.0f};
    };

    // The cached values, resolved again (parents first) when stale.
    const Resolved& Resolve() const;
    void Recompute() const;
    // Marks this transform and every one below it stale.
    void Invalidate();
    // A rect placement a parent's layout reads or sets changed: marks the parent's layout.
    void PlacementChanged();
    // The size may differ now: marks this layout and those of the children stretched with it.
    void SizeMayHaveChanged();
    // A rect value changed: stale, the parent's layout marked and, when `resized`, the size's marks too.
    void RectChanged(bool resized);
    void MarkStretchedChildren();
    bool Stretches() const { return anchorMin_.x != anchorMax_.x || anchorMin_.y != anchorMax_.y; }

    GameObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    bool isRect_ = false;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 anchoredPosition_{};

    // Stale implies every transform below is stale too, so marking stops at a stale one.
    mutable bool stale_ = true;
    mutable std::uint32_t screenVersion_ = 0;
    mutable Resolved cache_{};
    bool layoutDirty_ = false;
    bool layoutDirtyBelow_ = false;
};

}  // namespace Engine
