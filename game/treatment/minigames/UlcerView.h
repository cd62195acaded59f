#pragma once
// One ulcer of the ulcer mini-game: a place and its own receiver at once, cured by
// holding the laser on it. It shrinks and fades while held, keeps the time left when
// the laser leaves, and once cured hides and announces itself.
//
// Template fields: "_interactionTime" (seconds, 1 by default), "_highlight" (its ring).
// The object carries its image and its 2D collider.

#include "engine/base/Math.h"
#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "game/treatment/scene/places/SignalForwardingPlace.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI::Views {

class UlcerView final : public Engine::Inject::View, public SignalForwardingPlace, public IInteractionReciever {
public:
    void Describe(Engine::FieldVisitor& v);

    Engine::Owned<UlcerView, Engine::Inject::Signal<UlcerView*>> OnUlcerDestroy;

    // ---- Place
    Engine::Transform& RectTransform() override;
    InteractionRecieverPlace Placing() const override { return InteractionRecieverPlace::NONE; }
    InteractPlaceState State() const override { return InteractPlaceState::CLEAR; }
    IInteractionReciever* Container() override { return this; }
    float Radius() const override { return 0.0f; }
    bool CanGetDisease(const Core::DiseaseConfigPtr&) const override { return false; }
    void SetDisease(const Core::DiseaseConfigPtr&, GameUIContext*) override {}
    Engine::Vec2 SwipeDirection() const override { return {0.0f, 0.0f}; }
    void ToggleDisease(bool show) override { Toggle(show); }
    void StartReplacingState() override {}
    void StopReplacingState() override {}
    void SetHighlight(HighlightView*) override {}
    HighlightView* Highlight() const override { return highlight_.Get(); }
    Engine::GameObject* HighlightAnchor() override { return &GetGameObject(); }
    Engine::Collider2D* Collider() override { return collider_.Get(); }

    // ---- Receiver
    Engine::GameObject* SnapPoint() override { return &GetGameObject(); }
    Engine::Image* Image() override { return image_.Get(); }
    bool IsAnimated() const override { return false; }
    bool CanBeHighlighted() const override { return true; }
    IInteractionRecieverPlace* ParentPlace() const override { return const_cast<UlcerView*>(this); }
    float InteractionTime() const override { return interactionTime_; }
    float TimeLeft() const override { return timeLeft_; }
    bool IsInteractible() const override { return isInteractible_; }
    bool IsToolSnapToReciever() const override { return false; }
    void DecreaseInteractionTime(float time) override;
    void ResetView() override;
    void BeginInteraction() override {}
    // Hidden, then announced.
    void EndInteraction() override;
    // Hides or shows the ulcer; hiding clears IsInteractible.
    void Toggle(bool show) override;
    void SetProgress(float elapsed) override;

protected:
    void OnViewAwake() override;
    void OnViewDestroy() override;

private:
    Engine::Ref<HighlightView> highlight_;
    Engine::Ref<Engine::Image> image_;
    Engine::Ref<Engine::Collider2D> collider_;
    Engine::Vec2 originalSize_{};
    float interactionTime_ = 1.0f;
    float timeLeft_ = 1.0f;
    bool isInteractible_ = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
