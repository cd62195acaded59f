#pragma once
// Trigger contacts of 2D colliders, for any component of an object that has a
// collider. Each call names the other collider. Calls come after the fixed
// step that found the change (never inside Box2D), and also reach disabled
// components, so a listener can switch itself on in response.

namespace Engine {

class Collider2D;

class ITriggerListener2D {
public:
    virtual ~ITriggerListener2D() = default;
    // The pair started to overlap in the last fixed step.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // Still overlapping at this fixed step (after an earlier enter).
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    // No longer overlapping, or one collider was disabled or destroyed (then at once).
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace Engine
