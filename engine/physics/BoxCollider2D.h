#pragma once
// A rectangle collider: `size` centred on the offset, turned with the object.

#include "engine/physics/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

    void Describe(FieldVisitor& visitor);

protected:
    bool BuildShape(Vec2 scale, Shape2D& out) const override;
    bool TakeShapeChanges() override;

private:
    Vec2 size_{1.0f, 1.0f};
    Vec2 builtSize_{-1.0f, -1.0f};
};

}  // namespace Engine
