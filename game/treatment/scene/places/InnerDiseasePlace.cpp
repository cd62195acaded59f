/*
 * Lets one inner-window spot take a disease stage and report when it is over. SetDisease hands an
 * accepted stage to the receiver and starts listening for the end-of-interaction signal. That
 * signal reaches EndInteraction, which clears the spot and may have the context check the whole
 * window.
 */
#include "game/treatment/scene/places/InnerDiseasePlace.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/places/AcceptableDiseases.h"
#include "game/treatment/scene/receivers/DiseaseView.h"

namespace QuenbyKids::Molari::UI::Views {

void InnerDiseasePlace::Describe(Engine::FieldVisitor& v) {
    v.Field("_swipeDirection", swipeDirection_)
        .Field("_diseaseContainer", diseaseContainer_)
        .Field("_acceptableDiseases", acceptableDiseases_);
}

void InnerDiseasePlace::OnViewAwake() {
    KeepCollider(GetGameObject());
}

void InnerDiseasePlace::OnViewDestroy() { signals_.OnEndInteraction.RemoveListener(this, &InnerDiseasePlace::EndInteraction); }

Engine::Transform& InnerDiseasePlace::RectTransform() { return GetTransform(); }

bool InnerDiseasePlace::CanGetDisease(const Core::DiseaseConfigPtr& config) const {
    const DiseaseView* receiver = diseaseContainer_.Get();
    if (receiver == nullptr) return false;
    return AcceptsDisease(receiver->Config(), config, acceptableDiseases_);
}

void InnerDiseasePlace::SetDisease(const Core::DiseaseConfigPtr& disease, GameUIContext* context) {
    gameContext_ = context;
    DiseaseView* receiver = diseaseContainer_.Get();
    // The stage is tested by itself because CanGetDisease without one only asks whether the place
    // is free. The question comes before Init, since acceptance depends on the stage the receiver
    // holds at that moment.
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
    // The window is checked only when this spot really became clear; a stage with a follower keeps
    // it busy.
    if (ClearUnlessFollowing() && gameContext_ != nullptr) gameContext_->CheckInnerWindowProgress();
    HideHighlight();
}

}  // namespace QuenbyKids::Molari::UI::Views
