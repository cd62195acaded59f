#pragma once
// A circle collider of `radius` around the offset.

#include "engine/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

    void Describe(FieldVisitor& visitor);

protected:
    bool BuildShape(Vec2 scale, Shape2D& out) const override;
    bool TakeShapeChanges() override;

private:
    float radius_ = 0.5f;
    float builtRadius_ = -1.0f;
};

}  // namespace Engine
