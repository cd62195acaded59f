#pragma once
// A point on a cheek: takes the stages of its acceptable list (any stage when the list
// is empty) while its receiver is free. Cheeks are never replaced.
//
// Scene fields: "_swipeDirection", "_diseaseContainer" (DiseaseView), "_radius",
// "_acceptableDiseases" (DiseaseConfigModel records).

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/base/Ref.h"
#include "engine/inject/View.h"
#include "game/state/DiseaseConfigModel.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/places/PlaceSignals.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI::Views {

class DiseaseView;

class CheekPointView : public Engine::Inject::View, public IInteractionRecieverPlace {
public:
    void Describe(Engine::FieldVisitor& v);

    Engine::Transform& RectTransform() override;
    InteractionRecieverPlace Placing() const override { return InteractionRecieverPlace::CHEEK; }
    InteractPlaceState State() const override { return state_; }
    IInteractionReciever* Container() override;
    Engine::Inject::SignalSink<IInteractionRecieverPlace*, float>& OnProgressChanged() override { return signals_.OnProgressChanged; }
    float Radius() const override { return radius_; }
    bool CanGetDisease(const Core::DiseaseConfigPtr& config) const override;
    void SetDisease(const Core::DiseaseConfigPtr& disease, GameUIContext* context) override;
    Engine::Vec2 SwipeDirection() const override { return swipeDirection_; }
    void ToggleDisease(bool show) override;
    // Log "Cheeks are not replacing" and do nothing else.
    void StartReplacingState() override;
    void StopReplacingState() override;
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

    // Shows or hides the receiver only.
    void SetObserve(bool isObserved);
    // As the tooth: CLEAR unless the finished stage has a following one; the highlight goes.
    void EndInteraction();
    GameUIContext* GameContext() const { return gameContext_; }

protected:
    void OnViewAwake() override;
    void OnViewDestroy() override;

private:
    PlaceSignals signals_;
    Engine::Vec2 swipeDirection_;
    Engine::Ref<DiseaseView> diseaseContainer_;
    float radius_ = 0.0f;
    std::vector<Engine::AssetRef<Core::Config::DiseaseConfigModel>> acceptableDiseases_;
    Engine::Ref<Engine::Collider2D> collider_;
    InteractPlaceState state_ = InteractPlaceState::CLEAR;
    GameUIContext* gameContext_ = nullptr;
    HighlightView* highlight_ = nullptr;
};

}  // namespace QuenbyKids::Molari::UI::Views
