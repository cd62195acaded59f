#pragma once
// A spot of the mouth (or the room's floor) that holds one receiver: a tooth, a cheek
// point, a spot of the inner window, floor dirt. A place decides which disease stages
// it takes, keeps its treatment state and tells the mouth when a tool enters or leaves.
// Places and their receivers live as long as the mouth; the pointers they hand out are
// valid for that long.

#include "engine/base/Math.h"
#include "engine/inject/Signal.h"
#include "game/shell/SignalPayloads.h"
#include "game/state/InteractPlaceState.h"
#include "game/state/InteractionRecieverPlace.h"

namespace Engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {
class GameUIContext;
class HighlightView;
}  // namespace QuenbyKids::Molari::UI

namespace QuenbyKids::Molari::UI::Views {

class IInteractionReciever;

class IInteractionRecieverPlace {
public:
    virtual ~IInteractionRecieverPlace() = default;

    virtual Engine::Transform& RectTransform() = 0;
    virtual InteractionRecieverPlace Placing() const = 0;
    virtual InteractPlaceState State() const = 0;
    // The receiver this place holds; the place itself for floor dirt.
    virtual IInteractionReciever* Container() = 0;
    // The place and the amount cleaned by the last decrease (floor dirt only raises it).
    virtual Engine::Inject::SignalSink<IInteractionRecieverPlace*, float>& OnProgressChanged() = 0;
    virtual float Radius() const = 0;
    // Asked with no stage: is this place free.
    virtual bool CanGetDisease(const Core::DiseaseConfigPtr& config) const = 0;
    // No stage clears the place.
    virtual void SetDisease(const Core::DiseaseConfigPtr& disease, GameUIContext* context) = 0;
    // The direction a swipe tool must move in.
    virtual Engine::Vec2 SwipeDirection() const = 0;
    virtual void ToggleDisease(bool show) = 0;
    virtual void StartReplacingState() = 0;
    virtual void StopReplacingState() = 0;
    virtual void Toggle(bool show) = 0;
    virtual void SetHighlight(HighlightView* highlight) = 0;

    // ---- Tools raise enter and exit with this place's receiver; the receiver raises the
    // end of its interaction. Listeners go through the sinks.
    virtual Engine::Inject::SignalSink<IInteractionReciever*>& OnToolEnter() = 0;
    virtual Engine::Inject::SignalSink<IInteractionReciever*>& OnToolExit() = 0;
    virtual Engine::Inject::SignalSink<>& OnEndInteraction() = 0;
    virtual void DispatchToolEnter(IInteractionReciever* receiver) = 0;
    virtual void DispatchToolExit(IInteractionReciever* receiver) = 0;
    virtual void DispatchEndInteraction() = 0;

    // The place's marker, or null when it has none.
    virtual HighlightView* Highlight() const = 0;
    virtual Engine::GameObject* HighlightAnchor() = 0;
    // The place's own 2D collider, fetched once; null when it has none.
    virtual Engine::Collider2D* Collider() = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
