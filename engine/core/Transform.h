#pragma once
// Placement of a game object: 2D position (with a pass-through z), rotation about
// z in degrees and scale, local to the parent and in the world. Objects of UI
// trees are "rect" objects: their local position is resolved from anchors,
// pivot, size and anchored position against the parent's rectangle (the
// screen's for a root rect object), the way screen layouts expect.

#include "engine/core/Math.h"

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
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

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
    void SetAnchorMin(Vec2 v) { MakeRect(); anchorMin_ = v; }
    void SetAnchorMax(Vec2 v) { MakeRect(); anchorMax_ = v; }
    void SetAnchors(Vec2 min, Vec2 max) { MakeRect(); anchorMin_ = min; anchorMax_ = max; }
    void SetPivot(Vec2 v) { MakeRect(); pivot_ = v; }
    void SetSizeDelta(Vec2 v) { MakeRect(); sizeDelta_ = v; }
    void SetAnchoredPosition(Vec2 v) { MakeRect(); anchoredPosition_ = v; }
    // Resolved size of the rectangle (anchors spread plus size delta).
    Vec2 Size() const;
    // The rectangle in the object's own local space: min at -pivot * size.
    Rect LocalRect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vec3 out[4]) const;
    // Axis-aligned world rectangle around the corners (the screen rectangle of UI).
    Rect WorldRect() const;

private:
    // The parent's rectangle in the parent's local space.
    Rect ParentRect() const;
    Vec2 AnchorReference() const;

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
};

}  // namespace Engine
