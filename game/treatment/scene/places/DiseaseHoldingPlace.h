#pragma once
// A place whose receiver is a disease view (a tooth, a cheek point, a spot of the inner
// window): it keeps the treatment state, the context of its last stage, the marker the
// mouth gave it, its swipe direction and its own collider.

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/treatment/scene/places/SignalForwardingPlace.h"

namespace Engine {
class GameObject;
}

namespace QuenbyKids::Molari::UI::Views {

class DiseaseView;

class DiseaseHoldingPlace : public SignalForwardingPlace {
public:
    InteractPlaceState State() const override { return state_; }
    IInteractionReciever* Container() override;
    Engine::Vec2 SwipeDirection() const override { return swipeDirection_; }
    void SetHighlight(HighlightView* highlight) override { highlight_ = highlight; }
    HighlightView* Highlight() const override { return highlight_; }
    Engine::Collider2D* Collider() override;
    GameUIContext* GameContext() const { return gameContext_; }

protected:
    // Keeps the object's 2D collider, when it has one.
    void KeepCollider(Engine::GameObject& object);
    // The interaction ended: CLEAR unless the place is being replaced or the finished
    // stage has a following one. True when it went CLEAR.
    bool ClearUnlessFollowing();
    void HideHighlight();

    Engine::Vec2 swipeDirection_;
    Engine::Ref<DiseaseView> diseaseContainer_;
    Engine::Ref<Engine::Collider2D> collider_;
    InteractPlaceState state_ = InteractPlaceState::CLEAR;
    GameUIContext* gameContext_ = nullptr;
    HighlightView* highlight_ = nullptr;
};

}  // namespace QuenbyKids::Molari::UI::Views
