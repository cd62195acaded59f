#pragma once
// Dirt on the floor of the room: a place and its own receiver at once (Container and
// ParentPlace are itself). It fades while it is cleaned, reports the amount cleaned by
// the last decrease, and asks for particles where it was when it goes. It never takes
// a disease, is never highlighted and its state reads CLEAR.
//
// Scene fields: "_interactionTime" (seconds, default 1), "m_HelpMop" (Image, the mop hint).

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "game/treatment/scene/places/SignalForwardingPlace.h"
#include "game/treatment/scene/receivers/IDirtView.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI::Views {

class DirtView : public Engine::Inject::View,
                 public SignalForwardingPlace,
                 public IInteractionReciever,
                 public IDirtView {
public:
    void Describe(Engine::FieldVisitor& v);

    // The mop was picked up: the hint fades in to 0.75 in 0.5 s, stays 0.5 s of real
    // time and fades out in 0.5 s.
    void ShowMopHelp();

    // ---- Place and receiver at once
    Engine::Transform& RectTransform() override;
    InteractionRecieverPlace Placing() const override { return InteractionRecieverPlace::FLOOR; }
    InteractPlaceState State() const override { return InteractPlaceState::CLEAR; }
    IInteractionReciever* Container() override { return this; }
    float Radius() const override { return 0.0f; }
    bool CanGetDisease(const Core::DiseaseConfigPtr&) const override { return false; }
    void SetDisease(const Core::DiseaseConfigPtr&, GameUIContext*) override {}
    Engine::Vec2 SwipeDirection() const override { return {0.0f, 0.0f}; }
    void ToggleDisease(bool show) override { Toggle(show); }
    void StartReplacingState() override {}
    void StopReplacingState() override {}
    void Toggle(bool show) override;
    void SetHighlight(HighlightView*) override {}
    HighlightView* Highlight() const override { return nullptr; }
    Engine::GameObject* HighlightAnchor() override { return &GetGameObject(); }
    Engine::Collider2D* Collider() override { return collider_.Get(); }

    Engine::GameObject* SnapPoint() override { return nullptr; }
    Engine::Image* Image() override { return image_.Get(); }
    bool IsAnimated() const override { return false; }
    bool CanBeHighlighted() const override { return false; }
    IInteractionRecieverPlace* ParentPlace() const override { return const_cast<DirtView*>(this); }
    float InteractionTime() const override { return interactionTime_; }
    float TimeLeft() const override { return timeLeft_; }
    bool IsInteractible() const override { return isInteractible_; }
    bool IsToolSnapToReciever() const override { return false; }
    void DecreaseInteractionTime(float time) override;
    void ResetView() override {}
    void BeginInteraction() override {}
    // Particles at the dirt's world position, then hidden.
    void EndInteraction() override;
    void SetProgress(float timeProgress) override;
    void SetObserve(bool) {}

    Engine::Inject::SignalSink<Engine::Vec2>& NeedParticlesSignal() override { return needParticles_; }

protected:
    void OnViewAwake() override;
    // A shown patch answers the mop's pick-up with its hint.
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Owned<DirtView, Engine::Inject::Signal<Engine::Vec2>> needParticles_;
    Engine::Ref<Engine::Image> helpMop_;
    Engine::Ref<Engine::Image> image_;
    Engine::Ref<Engine::Collider2D> collider_;
    float interactionTime_ = 1.0f;
    float timeLeft_ = 1.0f;
    float prevTime_ = 1.0f;
    bool isInteractible_ = true;
};

}  // namespace QuenbyKids::Molari::UI::Views
