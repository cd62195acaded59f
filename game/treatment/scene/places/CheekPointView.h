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
#include "game/treatment/scene/places/DiseaseHoldingPlace.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI::Views {

class DiseaseView;

class CheekPointView : public Engine::Inject::View, public DiseaseHoldingPlace {
public:
    void Describe(Engine::FieldVisitor& v);

    Engine::Transform& RectTransform() override;
    InteractionRecieverPlace Placing() const override { return InteractionRecieverPlace::CHEEK; }
    float Radius() const override { return radius_; }
    bool CanGetDisease(const Core::DiseaseConfigPtr& config) const override;
    void SetDisease(const Core::DiseaseConfigPtr& disease, GameUIContext* context) override;
    void ToggleDisease(bool show) override;
    // Log "Cheeks are not replacing" and do nothing else.
    void StartReplacingState() override;
    void StopReplacingState() override;
    void Toggle(bool) override {}
    Engine::GameObject* HighlightAnchor() override { return &GetGameObject(); }

    // Shows or hides the receiver only.
    void SetObserve(bool isObserved);
    // As the tooth: CLEAR unless the finished stage has a following one; the highlight goes.
    void EndInteraction();

protected:
    void OnViewAwake() override;
    void OnViewDestroy() override;

private:
    float radius_ = 0.0f;
    std::vector<Engine::AssetRef<Core::Config::DiseaseConfigModel>> acceptableDiseases_;
};

}  // namespace QuenbyKids::Molari::UI::Views
