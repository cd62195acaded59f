#pragma once
// What a tool cures: a disease (a chain of stages) or dirt. The interaction handlers,
// the places and the mouth drive it through these operations. Times are seconds.

namespace Engine {
class GameObject;
class Image;
class Transform;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class IInteractionRecieverPlace;

class IInteractionReciever {
public:
    virtual ~IInteractionReciever() = default;

    virtual Engine::Transform& RectTransform() = 0;
    // Where a snapping tool is put; null when none is set.
    virtual Engine::GameObject* SnapPoint() = 0;
    virtual Engine::Image* Image() = 0;
    virtual bool IsAnimated() const = 0;
    virtual bool CanBeHighlighted() const = 0;
    virtual IInteractionRecieverPlace* ParentPlace() const = 0;
    // The full cure time of the current stage.
    virtual float InteractionTime() const = 0;
    virtual float TimeLeft() const = 0;
    // True once there is nothing left to cure here.
    virtual bool IsInteractible() const = 0;
    virtual bool IsToolSnapToReciever() const = 0;
    // Never below 0.
    virtual void DecreaseInteractionTime(float time) = 0;
    virtual void ResetView() = 0;
    virtual void BeginInteraction() = 0;
    virtual void EndInteraction() = 0;
    virtual void Toggle(bool show) = 0;
    // currentTime: the cure time already spent.
    virtual void SetProgress(float currentTime) = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
