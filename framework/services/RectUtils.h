#pragma once
// Small helpers for user-interface rectangles.

#include <span>

#include "engine/base/Math.h"

namespace Engine {
class Component;
class Transform;
}

namespace Brenk {

class RectUtils {
public:
    // Moves the pivot to the centre without moving the rectangle on screen.
    static void CenterPivot(Engine::Transform& rt);
    // The component-wise product of the items; (1, 1) for none.
    static Engine::Vec2 MultiplyV2(std::span<const Engine::Vec2> items);
    // For the click bases: the object's animator runs in real time; the pivot is centred when asked.
    static void PrepareClickWidget(Engine::Component& widget, bool centerPivot);
};

}  // namespace Brenk
