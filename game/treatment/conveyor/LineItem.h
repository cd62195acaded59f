#pragma once
// One picture riding the conveyor belt. A click raises OnItemClick with the item
// unless every item is locked (isLockClick, set while the first belt's tutorial
// waits). A needful item carries its slot index; a distractor carries -1.
//
// Template fields: "_itemImage" (Image), "_tutorialHand" (the pointing hand,
// hidden unless the tutorial shows it). The animator, when the object has one,
// plays the wrong pick.

#include <functional>
#include <memory>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class Animator;
class FieldVisitor;
class GameObject;
class Image;
class Transform;
struct Sprite;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class LineItem : public Engine::Inject::View, public Engine::IPointerClickHandler {
public:
    static constexpr const char* IS_WRONG_ANIM_VAL = "IsWrong";
    // Shared by every item on every belt: while set, clicks do nothing.
    static bool isLockClick;

    Engine::Owned<LineItem, Engine::Inject::Signal<LineItem*>> OnItemClick;
    // What carries the item along the belt.
    Engine::Tween moveTween;

    void Init(std::shared_ptr<const Engine::Sprite> sprite, int index);
    // Shows the hand; `onComplete` runs when the hand is hidden.
    void ShowTutorial(std::function<void()> onComplete);
    // Hides the hand and runs the remembered action once.
    void HideTutorial();
    // The wrong-pick animation, when the item has an animator.
    void SetWrong();

    Engine::Transform& RectTransform();
    Engine::Image* ItemImage() const { return itemImage_.Get(); }
    int Index() const { return index_; }
    bool IsTutorialShown() const;

    void OnPointerClick(const Engine::PointerEventData& data) override;
    void Describe(Engine::FieldVisitor& v);

protected:
    void OnViewDestroy() override;

private:
    Engine::Ref<Engine::Image> itemImage_;
    Engine::Ref<Engine::GameObject> tutorialHand_;
    Engine::Ref<Engine::Animator> animator_;
    std::function<void()> onCompleteTutorial_;
    int index_ = -1;
};

}  // namespace QuenbyKids::Molari::UI::Views
