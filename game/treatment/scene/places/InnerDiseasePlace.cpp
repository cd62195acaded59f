#include "game/treatment/scene/places/InnerDiseasePlace.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/places/AcceptableDiseases.h"
#include "game/treatment/scene/places/HighlightView.h"
#include "game/treatment/scene/receivers/DiseaseView.h"

namespace QuenbyKids::Molari::UI::Views {

void InnerDiseasePlace::Describe(Engine::FieldVisitor& v) {
    v.Field("_swipeDirection", swipeDirection_)
        .Field("_diseaseContainer", diseaseContainer_)
        .Field("_acceptableDiseases", acceptableDiseases_);
}

void InnerDiseasePlace::OnViewAwake() {
    if (auto* collider = GetGameObject().GetComponent<Engine::Collider2D>()) collider_ = collider->SelfRef<Engine::Collider2D>();
}

void InnerDiseasePlace::OnViewDestroy() { signals_.OnEndInteraction.RemoveListener(this, &InnerDiseasePlace::EndInteraction); }

Engine::Transform& InnerDiseasePlace::RectTransform() { return GetTransform(); }

IInteractionReciever* InnerDiseasePlace::Container() { return diseaseContainer_.Get(); }

Engine::Collider2D* InnerDiseasePlace::Collider() { return collider_.Get(); }

bool InnerDiseasePlace::CanGetDisease(const Core::DiseaseConfigPtr& config) const {
    const DiseaseView* receiver = diseaseContainer_.Get();
    if (receiver == nullptr) return false;
    return AcceptsDisease(receiver->Config(), config, acceptableDiseases_);
}

void InnerDiseasePlace::SetDisease(const Core::DiseaseConfigPtr& disease, GameUIContext* context) {
    gameContext_ = context;
    DiseaseView* receiver = diseaseContainer_.Get();
    if (disease && receiver != nullptr && CanGetDisease(disease)) {
        receiver->Init(disease, this, context);
        state_ = InteractPlaceState::DISEASED;
        signals_.OnEndInteraction.AddListener(this, &InnerDiseasePlace::EndInteraction);
    } else {
        state_ = InteractPlaceState::CLEAR;
    }
}

void InnerDiseasePlace::ToggleDisease(bool show) {
    if (DiseaseView* receiver = diseaseContainer_.Get()) receiver->Toggle(show);
}

void InnerDiseasePlace::EndInteraction() {
    const DiseaseView* receiver = diseaseContainer_.Get();
    const bool hasFollowing = receiver != nullptr && receiver->Config() && receiver->Config()->NextDisease();
    if (state_ != InteractPlaceState::REPLACING && !hasFollowing) {
        state_ = InteractPlaceState::CLEAR;
        if (gameContext_ != nullptr) gameContext_->CheckInnerWindowProgress();
    }
    if (highlight_ != nullptr) highlight_->Toggle(false);
}

}  // namespace QuenbyKids::Molari::UI::Views
