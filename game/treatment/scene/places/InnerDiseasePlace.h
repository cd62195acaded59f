#pragma once
// A spot inside the inner (throat) window: takes the window stages of its acceptable
// list while its receiver is free. When its last stage is cured it asks the context
// whether the inner window can close.
//
// Scene fields: "_swipeDirection", "_diseaseContainer" (DiseaseView), "_acceptableDiseases"
// (WindowDiseaseConfigModel records).

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/base/Ref.h"
#include "engine/inject/View.h"
#include "game/state/WindowDiseaseConfigModel.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/places/PlaceSignals.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI::Views {

class DiseaseView;

class InnerDiseasePlace : public Engine::Inject::View, public IInteractionRecieverPlace {
public:
    void Describe(Engine::FieldVisitor& v);

    Engine::Transform& RectTransform() override;
    InteractionRecieverPlace Placing() const override { return InteractionRecieverPlace::INNER_WINDOW; }
    InteractPlaceState State() const override { return state_; }
    IInteractionReciever* Container() override;
    Engine::Inject::SignalSink<IInteractionRecieverPlace*, float>& OnProgressChanged() override { return signals_.OnProgressChanged; }
    float Radius() const override { return 0.0f; }
    bool CanGetDisease(const Core::DiseaseConfigPtr& config) const override;
    // A stage it cannot take, or none, leaves it CLEAR without touching the receiver.
    void SetDisease(const Core::DiseaseConfigPtr& disease, GameUIContext* context) override;
    Engine::Vec2 SwipeDirection() const override { return swipeDirection_; }
    // Shows or hides the receiver only.
    void ToggleDisease(bool show) override;
    void StartReplacingState() override {}
    void StopReplacingState() override {}
    void Toggle(bool) override {}
    void SetHighlight(HighlightView* highlight) override { highlight_ = highlight; }
    Engine::Inject::SignalSink<IInteractionReciever*>& OnToolEnter() override { return signals_.OnToolEnter; }
    Engine::Inject::SignalSink<IInteractionReciever*>& OnToolExit() override { return signals_.OnToolExit; }
    Engine::Inject::SignalSink<>& OnEndInteraction() override { return signals_.OnEndInteraction; }
    void DispatchToolEnter(IInteractionReciever* receiver) override { signals_.DispatchToolEnter(receiver); }
    void DispatchToolExit(IInteractionReciever* receiver) override { signals_.DispatchToolExit(receiver); }
    void DispatchEndInteraction() override { signals_.DispatchEndInteraction(); }
    HighlightView* Highlight() const override { return highlight_; }
    Engine::GameObject* HighlightAnchor() override { return &GetGameObject(); }
    Engine::Collider2D* Collider() override;

    // As the tooth, and a cleared place asks the context to check the inner window.
    void EndInteraction();
    GameUIContext* GameContext() const { return gameContext_; }

protected:
    void OnViewAwake() override;
    void OnViewDestroy() override;

private:
    PlaceSignals signals_;
    Engine::Vec2 swipeDirection_;
    Engine::Ref<DiseaseView> diseaseContainer_;
    std::vector<Engine::AssetRef<Core::Config::WindowDiseaseConfigModel>> acceptableDiseases_;
    Engine::Ref<Engine::Collider2D> collider_;
    InteractPlaceState state_ = InteractPlaceState::CLEAR;
    GameUIContext* gameContext_ = nullptr;
    HighlightView* highlight_ = nullptr;
};

}  // namespace QuenbyKids::Molari::UI::Views
