#pragma once
// The collected-gift counter: where collected gifts fly to and where the reveal starts.

#include "engine/base/Math.h"

namespace Engine {
class GameObject;
}

namespace QuenbyKids::Runner::UI {

class IGiftCounter {
public:
    virtual ~IGiftCounter() = default;
    // The collect end point's object (null when the scene gives none).
    virtual Engine::GameObject* RectTransform() const = 0;
    virtual void CollectGift() = 0;
    // The collect end point's world position.
    virtual Engine::Vec2 GiftCollectEndPoint() const = 0;
};

}  // namespace QuenbyKids::Runner::UI
