#include "game/treatment/scene/places/CheekPointView.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/treatment/scene/places/AcceptableDiseases.h"
#include "game/treatment/scene/places/HighlightView.h"
#include "game/treatment/scene/receivers/DiseaseView.h"

namespace QuenbyKids::Molari::UI::Views {

void CheekPointView::Describe(Engine::FieldVisitor& v) {
    v.Field("_swipeDirection", swipeDirection_)
        .Field("_diseaseContainer", diseaseContainer_)
        .Field("_radius", radius_)
        .Field("_acceptableDiseases", acceptableDiseases_);
}

void CheekPointView::OnViewAwake() {
    if (auto* collider = GetGameObject().GetComponent<Engine::Collider2D>()) collider_ = collider->SelfRef<Engine::Collider2D>();
}

void CheekPointView::OnViewDestroy() { signals_.RemoveEndInteractionListeners(); }

Engine::Transform& CheekPointView::RectTransform() { return GetTransform(); }

IInteractionReciever* CheekPointView::Container() { return diseaseContainer_.Get(); }

Engine::Collider2D* CheekPointView::Collider() { return collider_.Get(); }

bool CheekPointView::CanGetDisease(const Core::DiseaseConfigPtr& config) const {
    const DiseaseView* receiver = diseaseContainer_.Get();
    if (receiver == nullptr) return false;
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
    state_ = show && receiver != nullptr && receiver->Config() ? InteractPlaceState::DISEASED : InteractPlaceState::CLEAR;
}

void CheekPointView::StartReplacingState() { Engine::Log::Info("Cheeks are not replacing"); }

void CheekPointView::StopReplacingState() { Engine::Log::Info("Cheeks are not replacing"); }

void CheekPointView::SetObserve(bool isObserved) {
    if (DiseaseView* receiver = diseaseContainer_.Get()) receiver->Toggle(isObserved);
}

void CheekPointView::EndInteraction() {
    const DiseaseView* receiver = diseaseContainer_.Get();
    const bool hasFollowing = receiver != nullptr && receiver->Config() && receiver->Config()->NextDisease();
    if (state_ != InteractPlaceState::REPLACING && !hasFollowing) state_ = InteractPlaceState::CLEAR;
    if (highlight_ != nullptr) highlight_->Toggle(false);
}

}  // namespace QuenbyKids::Molari::UI::Views
