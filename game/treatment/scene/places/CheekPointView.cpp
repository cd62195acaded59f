/*
 * Lets a cheek point take a disease stage, show it through its receiver and go back to CLEAR when
 * the treatment ends. SetDisease passes the stage to the receiver and subscribes to the end
 * signal; that signal leads to EndInteraction, which settles the state and hides the marker.
 */
#include "game/treatment/scene/places/CheekPointView.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "game/treatment/scene/places/AcceptableDiseases.h"
#include "game/treatment/scene/receivers/DiseaseView.h"

namespace QuenbyKids::Molari::UI::Views {

void CheekPointView::Describe(Engine::FieldVisitor& v) {
    v.Field("_swipeDirection", swipeDirection_)
        .Field("_diseaseContainer", diseaseContainer_)
        .Field("_radius", radius_)
        .Field("_acceptableDiseases", acceptableDiseases_);
}

void CheekPointView::OnViewAwake() {
    KeepCollider(GetGameObject());
}

void CheekPointView::OnViewDestroy() { signals_.RemoveEndInteractionListeners(); }

Engine::Transform& CheekPointView::RectTransform() { return GetTransform(); }

bool CheekPointView::CanGetDisease(const Core::DiseaseConfigPtr& config) const {
    const DiseaseView* receiver = diseaseContainer_.Get();
    if (receiver == nullptr) return false;
    // Freedom is judged by the stage the receiver holds, not by state_, so a CLEAR point still
    // refuses new stages while its receiver keeps one.
    return AcceptsDisease(receiver->Config(), config, acceptableDiseases_);
}

void CheekPointView::SetDisease(const Core::DiseaseConfigPtr& disease, GameUIContext* context) {
    gameContext_ = context;
    if (DiseaseView* receiver = diseaseContainer_.Get()) receiver->Init(disease, this, context);
    if (!disease) {
        ToggleDisease(false);
        return;
    }
    state_ = InteractPlaceState::DISEASED;
    signals_.OnEndInteraction.AddListener(this, &CheekPointView::EndInteraction);
}

void CheekPointView::ToggleDisease(bool show) {
    DiseaseView* receiver = diseaseContainer_.Get();
    if (receiver != nullptr) receiver->Toggle(show);
    // Showing a receiver without a stage still gives CLEAR, and hiding gives CLEAR even if the
    // stage is kept.
    state_ = show && receiver != nullptr && receiver->Config() ? InteractPlaceState::DISEASED : InteractPlaceState::CLEAR;
}

void CheekPointView::StartReplacingState() { Engine::Log::Info("Cheeks are not replacing"); }

void CheekPointView::StopReplacingState() { Engine::Log::Info("Cheeks are not replacing"); }

void CheekPointView::SetObserve(bool isObserved) {
    // Unlike ToggleDisease this leaves state_ alone, so a diseased point hidden here stays
    // DISEASED.
    if (DiseaseView* receiver = diseaseContainer_.Get()) receiver->Toggle(isObserved);
}

void CheekPointView::EndInteraction() {
    // The result is not needed: the marker goes even when a following stage keeps the point
    // DISEASED.
    ClearUnlessFollowing();
    HideHighlight();
}

}  // namespace QuenbyKids::Molari::UI::Views
