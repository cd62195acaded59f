/*
 * Drives the gift box through its Animator and its picture. Init closes the box and loads the
 * item's picture while hidden, Open shows the picture and starts the opening, and the animation's
 * event then comes back through OnOpened. Init has to come before Open for each item.
 */
#include "game/menus/rewards/GiftView.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/state/IItemModel.h"

namespace QuenbyKids::Molari::UI::Views {

void GiftView::Describe(Engine::FieldVisitor& v) { v.Field("_giftImage", giftImage_); }

void GiftView::OnViewAwake() {
    auto& events = Engine::AnimationEvents::On(GetGameObject());
    events.Register("OnGiftRevealed", *this, &GiftView::OnGiftRevealed);
    events.Register("OnOpened", *this, &GiftView::OnOpened);
}

void GiftView::OnViewDestroy() {
    if (auto* events = GetGameObject().GetComponent<Engine::AnimationEvents>()) events->Unregister(*this);
}

// Looks the Animator up on first use and keeps a reference. While none is found, each call
// searches again and returns null, which the callers check.
Engine::Animator* GiftView::Animator() {
    if (animator_.Get() == nullptr)
        if (auto* found = GetGameObject().GetComponent<Engine::Animator>()) animator_ = found->SelfRef<Engine::Animator>();
    return animator_.Get();
}

void GiftView::Init(const Core::Models::IItemModel& item) {
    // The animator keeps its state while the box is hidden: close it for this reveal.
    if (auto* animator = Animator()) animator->SetBool(IS_OPEN, false);
    auto* image = giftImage_.Get();
    if (image == nullptr) return;
    // The picture is hidden before its sprite changes, so the new item is not seen before Open.
    image->GetGameObject().SetActive(false);
    image->SetSprite(item.Image().asset);
    image->SetPreserveAspect(true);
}

void GiftView::Open() {
    if (auto* image = giftImage_.Get()) image->GetGameObject().SetActive(true);
    if (auto* animator = Animator()) animator->SetBool(IS_OPEN, true);
}

void GiftView::SetInactive(bool inactive) {
    if (auto* animator = Animator()) animator->SetBool(IS_INACTIVE, inactive);
}

}  // namespace QuenbyKids::Molari::UI::Views
