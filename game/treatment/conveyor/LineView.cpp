/*
 * Feeds the belt on a timer and keeps the score of the checklist. Init sets the lists and slots,
 * StartGeneration starts the routine, and GenerateItem sends pictures from the start point to the
 * end point. A right click moves an item from items_ to flying_, and its landing ticks the slot
 * and may report the end. An item's index, the slot's Index() and the entries of
 * checkedItemIndexes_ are the same number: the position in needfulItems_. On the first belt the
 * tutorial also pauses every tween in the world, so whatever breaks it off has to resume them.
 */
#include "game/treatment/conveyor/LineView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "framework/services/StaticState.h"
#include "game/state/IRandomSource.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/conveyor/CheckerItemView.h"
#include "game/treatment/conveyor/LineItem.h"
#include "game/treatment/scene/RandomPick.h"

namespace QuenbyKids::Molari::UI::Views {

namespace {

// A point missing from the scene counts as the world origin.
Engine::Vec3 WorldOf(const Engine::GameObject* object) {
    return object != nullptr ? object->GetTransform().Position() : Engine::Vec3{};
}

}  // namespace

void LineView::Describe(Engine::FieldVisitor& v) {
    v.Field("_lineItemPrefab", lineItemPrefab_)
        .Field("_checkerItemPrefab", checkerItemPrefab_)
        .Field("_generationInterval", generationInterval_)
        .Field("_lineBottom", lineBottom_)
        .Field("_itemContainer", itemContainer_)
        .Field("_checkerContainer", checkerContainer_)
        .Field("_startPoint", startPoint_)
        .Field("_endPoint", endPoint_);
}

void LineView::Inject(Engine::Inject::Injector& in) { in.Get(random_); }

// Has to run before StartGeneration. It also serves as a restart: everything from the previous run
// is destroyed before the new lists are taken over.
void LineView::Init(std::vector<SpritePtr> availibleItems, std::vector<SpritePtr> needfulItems) {
    wrongItemsCounter_ = 0;
    checkedItemIndexes_.clear();
    // A pending tutorial call belongs to the run that is being replaced.
    StopTutorialCall();
    ClearBelt();
    availibleItems_ = std::move(availibleItems);
    needfulItems_ = std::move(needfulItems);
    checkedItemIndexes_.reserve(needfulItems_.size());
    items_.reserve(16);
    flying_.reserve(needfulItems_.size());

    Engine::Content* content = Brenk::StaticState::GetContent();
    if (!needfulItems_.empty() && (!checkerItemPrefab_ || content == nullptr)) {
        Engine::Log::Error("LineView: no slot template, the checklist stays empty");
        return;
    }
    for (std::size_t i = 0; i < needfulItems_.size(); ++i) {
        Engine::GameObject* copy = content->Instantiate(*checkerItemPrefab_.asset, checkerContainer_.Get());
        // A slot that can't be made is skipped, so checkerItems_ may be shorter than
        // needfulItems_. That is why slots are looked up by Index() and not by their place in the
        // list.
        if (copy == nullptr) continue;
        auto* slot = copy->GetComponent<CheckerItemView>();
        if (slot == nullptr) {
            Engine::Log::Error("LineView: the slot template has no CheckerItemView");
            GetWorld().Destroy(*copy);
            continue;
        }
        slot->Init(needfulItems_[i], static_cast<int>(i));
        checkerItems_.push_back(slot->SelfRef<CheckerItemView>());
    }
}

void LineView::StartGeneration() {
    isLineActive_ = true;
    isLockTutorial_ = false;
    const int height = GetWorld().GetScreen().Height();
    // Speed follows the screen height: 1080 pixels give 54000 / 300 = 180 units a second, so a
    // belt 900 units long takes 5 seconds to cross.
    speed_ = static_cast<float>(height * 50) / 300.0f;
    // Two routines at once would double the rate of items.
    if (generating_) StopRoutine(generationCoroutine_);
    generating_ = true;
    generationCoroutine_ = StartRoutine(Generation());
}

void LineView::ShowPanel() {
    // Starts from wherever the panel is, which is PANEL_WAITING_Y after OnEnable.
    if (Engine::GameObject* panel = checkerContainer_.Get())
        Engine::TweenSystem::For(GetWorld()).LocalMoveY(*panel, PANEL_SHOWN_Y, PANEL_TIME);
}

std::vector<LineItem*> LineView::Items() const {
    std::vector<LineItem*> out;
    for (const auto& item : items_)
        if (LineItem* alive = item.Get()) out.push_back(alive);
    return out;
}

std::vector<CheckerItemView*> LineView::CheckerItems() const {
    std::vector<CheckerItemView*> out;
    for (const auto& slot : checkerItems_)
        if (CheckerItemView* alive = slot.Get()) out.push_back(alive);
    return out;
}

// The first item comes at once, later ones after each interval. The loop doesn't end by itself;
// StopRoutine ends it. While the line is inactive the turns pass empty, so it picks up again
// without a restart.
Engine::Routine LineView::Generation() {
    while (true) {
        if (isLineActive_) GenerateItem();
        co_await Engine::WaitSeconds{generationInterval_};
    }
}

bool LineView::IsCollected(int index) const {
    return std::find(checkedItemIndexes_.begin(), checkedItemIndexes_.end(), index) != checkedItemIndexes_.end();
}

// Returns -1 when nothing is left to collect, which GenerateItem rules out before calling. Keys
// 0.7, 0.2 and 0.2 for slots 0, 1 and 2 give slot 1: it beats 0.7, and the equal key after it
// doesn't replace it.
int LineView::DrawNeedfulIndex() {
    // Each uncollected slot gets a random key; the lowest key wins, the earlier slot on a tie.
    int best = -1;
    float bestKey = 0.0f;
    for (std::size_t i = 0; i < needfulItems_.size(); ++i) {
        const int index = static_cast<int>(i);
        if (IsCollected(index)) continue;
        const float key = random_->Value();
        if (best < 0 || key < bestKey) {
            best = index;
            bestKey = key;
        }
    }
    return best;
}

LineView::SpritePtr LineView::DrawDistractor() {
    if (availibleItems_.empty()) return nullptr;
    return availibleItems_[RandomIndex(*random_, availibleItems_.size())];
}

void LineView::GenerateItem() {
    // The belt also works when no random source was injected; the draws below need one.
    if (!random_) random_ = std::make_shared<Core::Services::SeededRandomSource>();
    SpritePtr sprite;
    int index = -1;
    // If WRONG_ITEMS_IN_ROW were 2, the turns would run distractor, distractor, needful and over
    // again. Once every slot is collected, only distractor turns remain. The counter rises even on
    // an empty turn, so needful items still come when there are no distractor pictures.
    if (wrongItemsCounter_ < WRONG_ITEMS_IN_ROW || checkedItemIndexes_.size() >= needfulItems_.size()) {
        ++wrongItemsCounter_;
        sprite = DrawDistractor();
        // Without distractor pictures the distractor turn passes empty.
        if (!sprite) return;
    } else {
        wrongItemsCounter_ = 0;
        // Never -1 here: checkedItemIndexes_ holds distinct valid indexes and is shorter than
        // needfulItems_, so at least one slot is still open.
        index = DrawNeedfulIndex();
        sprite = needfulItems_[static_cast<std::size_t>(index)];
    }

    Engine::Content* content = Brenk::StaticState::GetContent();
    if (!lineItemPrefab_ || content == nullptr) {
        Engine::Log::Error("LineView: no item template, nothing rides the belt");
        return;
    }
    Engine::GameObject* copy = content->Instantiate(*lineItemPrefab_.asset, itemContainer_.Get());
    if (copy == nullptr) return;
    auto* item = copy->GetComponent<LineItem>();
    if (item == nullptr) {
        Engine::Log::Error("LineView: the item template has no LineItem");
        GetWorld().Destroy(*copy);
        return;
    }
    Engine::Transform& transform = copy->GetTransform();
    // The distance below is measured from the item itself, so it must stand on the start point
    // first.
    transform.SetPosition(WorldOf(startPoint_.Get()));
    item->OnItemClick.AddListener(this, &LineView::OnItemClicked);
    item->Init(std::move(sprite), index);

    const Engine::Vec3 end = WorldOf(endPoint_.Get());
    const float distance = (end - transform.Position()).Length();
    // A speed of zero would divide by zero; the item then gets no travel time.
    const float duration = speed_ > 0.0f ? distance / speed_ : 0.0f;
    Engine::Ref<LineItem> ref = item->SelfRef<LineItem>();
    auto& tweens = Engine::TweenSystem::For(GetWorld());
    // An item that reaches the end unpicked is destroyed. A needful one isn't marked as collected,
    // so its picture can be drawn again later.
    item->moveTween = tweens.Move(*copy, end, duration)
                          .SetEase(Engine::Ease::Linear)
                          .SetLink(GetGameObject())
                          .OnComplete([this, ref] {
                              if (LineItem* arrived = ref.Get()) {
                                  RemoveFromBelt(arrived);
                                  DestroyItem(arrived);
                              }
                          });

    Engine::Preferences& prefs = GetWorld().Prefs();
    if (prefs.GetInt(TUTORIAL_KEY, 0) == 0 && !isLockTutorial_) {
        // Clicks are locked from the first item on, even when it is a distractor, but only a
        // needful item that passes the slot check arms the tutorial. isLockTutorial_ then keeps
        // later items from arming a second one.
        LineItem::isLockClick = true;
        if (index >= 0 && index < static_cast<int>(checkerItems_.size())) {
            isLockTutorial_ = true;
            tutorialCall_ = tweens.DelayedCall(TUTORIAL_DELAY, [this, ref] { ShowTutorialOn(ref); })
                                .SetUnscaledTime()
                                .SetLink(GetGameObject());
        }
    }
    // Added last, because the callbacks above need their own copies of ref before it is moved.
    items_.push_back(std::move(ref));
}

void LineView::ShowTutorialOn(const Engine::Ref<LineItem>& ref) {
    tutorialCall_ = {};
    LineItem* item = ref.Get();
    // Being alive isn't enough: an item already picked may still be in flight, so the belt list is
    // searched.
    const bool onBelt = item != nullptr && std::any_of(items_.begin(), items_.end(), [item](const Engine::Ref<LineItem>& r) {
                            return r.Get() == item;
                        });
    if (!onBelt) {
        // The item left before the hand could show: unlock, and the next needful item tries again.
        LineItem::isLockClick = false;
        isLockTutorial_ = false;
        return;
    }
    // The routine keeps running during the tutorial, so generation is switched off separately from
    // the tweens.
    isLineActive_ = false;
    Engine::TweenSystem::For(GetWorld()).PauseAll();
    tutorialPaused_ = true;
    // Unlocked only now, when the hand is about to appear and the belt stands still.
    LineItem::isLockClick = false;
    item->ShowTutorial([this] { CompleteTutorial(); });
}

// Runs from LineItem::HideTutorial when the pointed item is picked. The tweens resume only if this
// tutorial still holds them paused.
void LineView::CompleteTutorial() {
    isLineActive_ = true;
    if (tutorialPaused_) {
        tutorialPaused_ = false;
        Engine::TweenSystem::For(GetWorld()).PlayAll();
    }
    GetWorld().Prefs().SetInt(TUTORIAL_KEY, 1);
}

// Covers both stages of a tutorial: the delayed call still waiting, or the hand shown with the
// tweens paused. The preference isn't written, so a tutorial broken off here can come again.
void LineView::StopTutorialCall() {
    if (tutorialCall_.IsActive()) {
        tutorialCall_.Kill();
        // The call would have unlocked the items; nobody else will.
        LineItem::isLockClick = false;
    }
    tutorialCall_ = {};
    if (tutorialPaused_) {
        tutorialPaused_ = false;
        Engine::TweenSystem::For(GetWorld()).PlayAll();
    }
}

void LineView::OnItemClicked(LineItem* item) {
    if (item == nullptr) return;
    const int index = item->Index();
    // Wrong are distractors (-1) and a second copy of a picture already collected, as the same
    // slot can be drawn again while its first item still rides. The item stays on the belt.
    if (index < 0 || index >= static_cast<int>(needfulItems_.size()) || IsCollected(index)) {
        item->SetWrong();
        OnWrongItemClick.Dispatch();
        return;
    }
    // Recorded at the click, not at the landing, so the slot is no longer drawn and a second copy
    // counts as wrong during the flight.
    checkedItemIndexes_.push_back(index);
    CheckerItemView* slot = nullptr;
    for (const auto& ref : checkerItems_)
        if (CheckerItemView* s = ref.Get(); s != nullptr && s->Index() == index) slot = s;
    RemoveFromBelt(item);
    // Comes before the flight is created, since completing the tutorial resumes the paused tweens.
    item->HideTutorial();
    Engine::Preferences& prefs = GetWorld().Prefs();
    // A right pick of another item than the one with the hand also counts as having learned it.
    if (prefs.GetInt(TUTORIAL_KEY, 0) == 0) prefs.SetInt(TUTORIAL_KEY, 1);
    // The belt tween would otherwise pull against the flight, and its completion would destroy the
    // item.
    item->moveTween.Kill();
    Engine::GameObject& object = item->GetGameObject();
    object.SetParent(&GetGameObject(), true);
    // Keeps the item from being clicked again on its way.
    if (Engine::Image* image = item->ItemImage()) image->SetRaycastTarget(false);

    const Engine::Vec3 from = object.GetTransform().Position();
    // With no slot the item stays where it is for FLIGHT_TIME, and OnFlightEnd still runs, so the
    // belt can be completed without a checklist.
    const Engine::Vec3 to = slot != nullptr ? slot->GetGameObject().GetTransform().Position() : from;
    Engine::Ref<LineItem> ref = item->SelfRef<LineItem>();
    flying_.push_back(ref);
    Engine::TweenSystem::For(GetWorld())
        .Move(object, to, FLIGHT_TIME)
        .SetEase(Engine::Ease::InOutBack)
        .SetLink(GetGameObject())
        .OnComplete([this, ref, index] { OnFlightEnd(ref, index); });
    OnRightItemClick.Dispatch(item);
}

// The index is passed beside the reference, so the slot is ticked even if the item no longer
// exists.
void LineView::OnFlightEnd(const Engine::Ref<LineItem>& ref, int index) {
    if (LineItem* item = ref.Get()) {
        flying_.erase(std::remove_if(flying_.begin(), flying_.end(), [item](const Engine::Ref<LineItem>& r) { return r.Get() == item; }),
                      flying_.end());
        DestroyItem(item);
    }
    for (const auto& slot : checkerItems_)
        if (CheckerItemView* s = slot.Get(); s != nullptr && s->Index() == index) s->OnPickup();
    // Picks are counted, not landings: when the last two items fly together, both landings report.
    // The mediator's leaving_ flag takes the first.
    if (checkedItemIndexes_.size() == needfulItems_.size()) OnAllItemsCollected.Dispatch();
}

// Drops references to items already destroyed at the same time. The item itself stays alive.
void LineView::RemoveFromBelt(const LineItem* item) {
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [item](const Engine::Ref<LineItem>& r) { return r.Get() == item || r.Get() == nullptr; }),
                 items_.end());
}

void LineView::DestroyItem(LineItem* item) {
    Engine::GameObject& object = item->GetGameObject();
    // The item's tweens are linked to the line's object, not to the item, so they have to be
    // killed here.
    if (auto* tweens = Engine::TweenSystem::Find(GetWorld())) tweens->KillTweensOf(object);
    GetWorld().Destroy(object);
}

// Items in flight are no longer in items_ and need their own pass. DestroyItem leaves the lists
// alone, so they can be walked here and emptied afterwards.
void LineView::ClearBelt() {
    for (auto& ref : items_)
        if (LineItem* item = ref.Get()) DestroyItem(item);
    for (auto& ref : flying_)
        if (LineItem* item = ref.Get()) DestroyItem(item);
    items_.clear();
    flying_.clear();
    for (auto& ref : checkerItems_)
        if (CheckerItemView* slot = ref.Get()) GetWorld().Destroy(slot->GetGameObject());
    checkerItems_.clear();
}

void LineView::OnViewStart() {
    if (Engine::GameObject* bottom = lineBottom_.Get()) {
        Engine::Transform& t = bottom->GetTransform();
        Engine::Vec3 p = t.LocalPosition();
        p.x = 0.0f;
        t.SetLocalPosition(p);
        // Loops without end from x 0 to BOTTOM_END_X, jumping back to the start each time.
        bottomTween_ = Engine::TweenSystem::For(GetWorld())
                           .LocalMoveX(*bottom, BOTTOM_END_X, BOTTOM_LOOP_TIME)
                           .SetEase(Engine::Ease::Linear)
                           .SetLoops(-1, Engine::LoopType::Restart);
    }
}

// Each showing begins with the checklist back at its waiting height, ready for ShowPanel to slide
// it in.
void LineView::OnEnable() {
    if (Engine::GameObject* panel = checkerContainer_.Get()) {
        Engine::Transform& t = panel->GetTransform();
        Engine::Vec3 p = t.LocalPosition();
        p.y = PANEL_WAITING_Y;
        t.SetLocalPosition(p);
    }
}

void LineView::OnDisable() {
    // Comes first because the click lock and the paused tweens reach beyond this line and would
    // otherwise stay in force after it is disabled.
    StopTutorialCall();
    if (generating_) StopRoutine(generationCoroutine_);
    generating_ = false;
    ClearBelt();
}

void LineView::Update() {
    // Developer key: completes the belt at once.
    if (GetWorld().GetInput().GetKeyDown(Engine::Key::Q)) OnAllItemsCollected.Dispatch();
}

}  // namespace QuenbyKids::Molari::UI::Views
