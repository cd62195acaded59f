/*
 * Turns a pointer click into OnItemClick and leaves the judgement to LineView, which listens. The
 * item keeps its picture, its index and, during the tutorial, one action that HideTutorial takes
 * out and runs. Init has to come first, since it also finds the animator that SetWrong uses.
 */
#include "game/treatment/conveyor/LineItem.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace QuenbyKids::Molari::UI::Views {

// Static, so it outlives any single belt; LineView must clear it again when a tutorial is broken
// off.
bool LineItem::isLockClick = false;

void LineItem::Describe(Engine::FieldVisitor& v) { v.Field("_itemImage", itemImage_).Field("_tutorialHand", tutorialHand_); }

void LineItem::Init(std::shared_ptr<const Engine::Sprite> sprite, int index) {
    if (Engine::Image* image = itemImage_.Get()) {
        image->SetSprite(std::move(sprite));
        image->SetPreserveAspect(true);
    }
    index_ = index;
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>()) animator_ = animator->SelfRef<Engine::Animator>();
}

// A second call replaces the remembered action, and the earlier one never runs.
void LineItem::ShowTutorial(std::function<void()> onComplete) {
    if (Engine::GameObject* hand = tutorialHand_.Get()) hand->SetActive(true);
    onCompleteTutorial_ = std::move(onComplete);
}

// LineView calls this on each right pick, whether or not the item has a hand showing; with no
// action stored it just hides the hand.
void LineItem::HideTutorial() {
    if (Engine::GameObject* hand = tutorialHand_.Get()) hand->SetActive(false);
    // Taken out first: the action may destroy or re-arm this item.
    std::function<void()> action = std::exchange(onCompleteTutorial_, nullptr);
    if (action) action();
}

bool LineItem::IsTutorialShown() const {
    const Engine::GameObject* hand = tutorialHand_.Get();
    return hand != nullptr && hand->ActiveSelf();
}

void LineItem::SetWrong() {
    if (Engine::Animator* animator = animator_.Get()) animator->SetTrigger(IS_WRONG_ANIM_VAL);
}

Engine::Transform& LineItem::RectTransform() { return GetGameObject().GetTransform(); }

void LineItem::OnPointerClick(const Engine::PointerEventData&) {
    if (isLockClick) return;
    OnItemClick.Dispatch(this);
}

// LineView adds its listener when it creates the item and doesn't remove it, so the connection
// ends here.
void LineItem::OnViewDestroy() { OnItemClick.RemoveAllListeners(); }

}  // namespace QuenbyKids::Molari::UI::Views
