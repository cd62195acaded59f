/*
 * Drives a disease's animator from tool contact to cure and finishes the stage when the animation
 * says so. OnEndCure only sets the cured flag and has the context check its tools. The animation's
 * event later calls EndCureAnimation, which hides the container and ends the place's interaction.
 * Init must supply the container for that last step to reach the place.
 */
#include "game/treatment/scene/receivers/AnimatedDisease.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/scene/receivers/ProgresssImage.h"

namespace QuenbyKids::Molari::UI::Views {

void AnimatedDisease::Awake() {
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>()) animator_ = animator->SelfRef<Engine::Animator>();
    // The name must match the event in the cure animation; otherwise EndCureAnimation is not
    // called and the stage stays unfinished.
    Engine::AnimationEvents::On(GetGameObject()).Register("EndCureAnimation", *this, &AnimatedDisease::EndCureAnimation);
}

void AnimatedDisease::OnDestroy() {
    if (auto* events = GetGameObject().GetComponent<Engine::AnimationEvents>()) events->Unregister(*this);
}

Engine::Animator* AnimatedDisease::Animator() const { return animator_.Get(); }

Engine::Transform& AnimatedDisease::RectTransform() const { return GetGameObject().GetTransform(); }

void AnimatedDisease::Init(IInteractionReciever* container, GameUIContext* context) {
    container_ = container;
    context_ = context;
}

void AnimatedDisease::OnToolEnter() {
    // The splinter is small and moves: the ring follows the look itself.
    if (GetGameObject().Name().find("SplinterAppearance") != std::string::npos) ProgresssImage::SetParent(&GetGameObject());
    if (auto* animator = Animator()) animator->SetBool(TOOL_ENTER_ANIMATOR_VAL, true);
}

void AnimatedDisease::OnEndCure() {
    if (auto* animator = Animator()) animator->SetBool(CURED_ANIMATOR_VAR, true);
    if (context_ != nullptr) context_->CheckAllTools();
}

void AnimatedDisease::EndCureAnimation() {
    // Listeners are told before the container is checked, so they hear of the end even when Init
    // gave none. They also run while the container is still shown.
    OnEndCureAnimation.Dispatch();
    if (container_ == nullptr) return;
    container_->Toggle(false);
    if (IInteractionRecieverPlace* place = container_->ParentPlace()) place->DispatchEndInteraction();
}

}  // namespace QuenbyKids::Molari::UI::Views
