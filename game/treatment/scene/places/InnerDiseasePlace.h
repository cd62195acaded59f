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
#include "game/treatment/scene/places/DiseaseHoldingPlace.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI::Views {

class DiseaseView;

class InnerDiseasePlace : public Engine::Inject::View, public DiseaseHoldingPlace {
public:
    void Describe(Engine::FieldVisitor& v);

    Engine::Transform& RectTransform() override;
    InteractionRecieverPlace Placing() const override { return InteractionRecieverPlace::INNER_WINDOW; }
    float Radius() const override { return 0.0f; }
    bool CanGetDisease(const Core::DiseaseConfigPtr& config) const override;
    // A stage it cannot take, or none, leaves it CLEAR without touching the receiver.
    void SetDisease(const Core::DiseaseConfigPtr& disease, GameUIContext* context) override;
    // Shows or hides the receiver only.
    void ToggleDisease(bool show) override;
    void StartReplacingState() override {}
    void StopReplacingState() override {}
    void Toggle(bool) override {}
    Engine::GameObject* HighlightAnchor() override { return &GetGameObject(); }

    // As the tooth, and a cleared place asks the context to check the inner window.
    void EndInteraction();

protected:
    void OnViewAwake() override;
    void OnViewDestroy() override;

private:
    std::vector<Engine::AssetRef<Core::Config::WindowDiseaseConfigModel>> acceptableDiseases_;
};

}  // namespace QuenbyKids::Molari::UI::Views
