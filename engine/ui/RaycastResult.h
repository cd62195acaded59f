#pragma once
// One hit of a UI raycast: the graphic under a screen point and where it stands
// in draw order. Lists of hits are front-most first.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace Engine {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;    // the object of the hit graphic
    Ref<Graphic> graphic;
    int sortingOrder = 0;          // of the canvas the graphic draws on
    std::uint32_t drawIndex = 0;   // place in the hierarchy walk; higher draws later
    Vec2 screenPosition{};

    bool IsValid() const { return gameObject.Alive(); }
};

}  // namespace Engine
