#pragma once
// Anything standing on the road: placed and moved left by the race model.
// Positions are local to the race view.

#include <string>

#include "engine/base/Math.h"

namespace QuenbyKids::Runner::Views {

class IOnRoadObject {
public:
    virtual ~IOnRoadObject() = default;
    // Sets the local position (z = 0).
    virtual void MoveImmediate(Engine::Vec2 position) = 0;
    // Moves left by `speed`.
    virtual void Tick(float speed) = 0;
    // The local x.
    virtual float Position() const = 0;
    virtual int Track() const = 0;
    virtual void SetTrack(int track) = 0;
    virtual const std::string& Key() const = 0;
    virtual void SetKey(std::string key) = 0;
    // Destroys the object's scene object.
    virtual void DestroyObject() = 0;
};

}  // namespace QuenbyKids::Runner::Views
