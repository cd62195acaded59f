/*
 * Holds what places with a disease receiver share: access to receiver and collider, and the
 * decision whether an ended interaction frees the place.
 */
#include "game/treatment/scene/places/DiseaseHoldingPlace.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/treatment/scene/places/HighlightView.h"
#include "game/treatment/scene/receivers/DiseaseView.h"

namespace QuenbyKids::Molari::UI::Views {

IInteractionReciever* DiseaseHoldingPlace::Container() { return diseaseContainer_.Get(); }

Engine::Collider2D* DiseaseHoldingPlace::Collider() { return collider_.Get(); }

void DiseaseHoldingPlace::KeepCollider(Engine::GameObject& object) {
    if (auto* collider = object.GetComponent<Engine::Collider2D>()) collider_ = collider->SelfRef<Engine::Collider2D>();
}

bool DiseaseHoldingPlace::ClearUnlessFollowing() {
    const DiseaseView* receiver = diseaseContainer_.Get();
    // In a chain of two stages, the end of the first finds a NextDisease and leaves the state as
    // it is; the end of the second finds none and sets CLEAR, unless the place is being replaced.
    const bool hasFollowing = receiver != nullptr && receiver->Config() && receiver->Config()->NextDisease();
    if (state_ == InteractPlaceState::REPLACING || hasFollowing) return false;
    state_ = InteractPlaceState::CLEAR;
    return true;
}

void DiseaseHoldingPlace::HideHighlight() {
    if (highlight_ != nullptr) highlight_->Toggle(false);
}

}  // namespace QuenbyKids::Molari::UI::Views
