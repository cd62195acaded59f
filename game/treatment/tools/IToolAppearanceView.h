#pragma once
// The drawn part of a tool: its skin's animator and the tool's working point.

#include <functional>

#include "engine/base/Math.h"

namespace Engine {
class Animator;
class GameObject;
class Transform;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class IToolAppearanceView {
public:
    virtual ~IToolAppearanceView() = default;

    virtual Engine::GameObject& Object() = 0;
    // Null when the skin carries none.
    virtual Engine::Animator* Animator() = 0;
    virtual Engine::Transform& RectTransform() = 0;
    // The working point; null when the skin names none.
    virtual Engine::Transform* SnapPoint() = 0;
    virtual Engine::Vec2 SnapOffset() const = 0;
    virtual float InteractionAngle() const = 0;
    virtual float DraggingAngle() const = 0;

    // Whether the skin takes pointer events.
    virtual void SetRaycastTarget(bool enabled) = 0;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
    virtual void OnInteractBegin() = 0;
    virtual void OnInteractEnd() = 0;
    // Plays the finish and calls back at its end; at once for a skin without one.
    virtual void OnFinish(std::function<void()> callback) = 0;
    virtual void SetProgress(float progress) = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
