#pragma once
// The conveyor belt: pictures ride from the start point to the end point at a
// sixth of the screen height per second, one every `_generationInterval`
// seconds of game time, two distractors before each needful picture. A tap on
// a needful picture whose slot is still empty flies it into its slot of the
// checklist; anything else is a wrong pick. The belt goes on after every slot
// is filled, with distractors only.
//
// On an installation's first belts ("conv_tutorial" 0 or absent) taps are
// locked until 4 s of real time after the first needful picture; then the belt
// stops and a hand points at that picture until it is tapped.
//
// Template fields: "_lineItemPrefab", "_checkerItemPrefab" (templates),
// "_generationInterval", "_lineBottom", "_itemContainer", "_checkerContainer",
// "_startPoint", "_endPoint".

#include <memory>
#include <vector>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"

namespace Engine {
class FieldVisitor;
class GameObject;
struct Sprite;
namespace Inject {
class Injector;
}
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Molari::UI::Views {

class CheckerItemView;
class LineItem;

class LineView : public Engine::Inject::View {
public:
    using SpritePtr = std::shared_ptr<const Engine::Sprite>;

    static constexpr int WRONG_ITEMS_IN_ROW = 2;
    static constexpr const char* TUTORIAL_KEY = "conv_tutorial";
    static constexpr float TUTORIAL_DELAY = 4.0f;       // real seconds after the first needful item
    static constexpr float FLIGHT_TIME = 2.0f;
    static constexpr float PANEL_WAITING_Y = 45.0f;
    static constexpr float PANEL_SHOWN_Y = -45.0f;
    static constexpr float PANEL_TIME = 0.5f;
    static constexpr float BOTTOM_END_X = -103.9f;
    static constexpr float BOTTOM_LOOP_TIME = 3.0f;

    Engine::Owned<LineView, Engine::Inject::Signal<>> OnAllItemsCollected;
    Engine::Owned<LineView, Engine::Inject::Signal<>> OnWrongItemClick;
    Engine::Owned<LineView, Engine::Inject::Signal<LineItem*>> OnRightItemClick;

    // A new run: clears the belt and the checklist, then makes one slot per needful sprite.
    void Init(std::vector<SpritePtr> availibleItems, std::vector<SpritePtr> needfulItems);
    // Takes the speed from the screen and (re)starts making items.
    void StartGeneration();
    // Slides the checklist into view.
    void ShowPanel();

    float Speed() const { return speed_; }
    const std::vector<SpritePtr>& AvailibleItems() const { return availibleItems_; }
    const std::vector<SpritePtr>& NeedfulItems() const { return needfulItems_; }
    bool IsLineActive() const { return isLineActive_; }
    // The items on the belt (flying ones are no longer on it), oldest first.
    std::vector<LineItem*> Items() const;
    std::vector<CheckerItemView*> CheckerItems() const;
    const std::vector<int>& CheckedItemIndexes() const { return checkedItemIndexes_; }
    Engine::GameObject* CheckerContainer() const { return checkerContainer_.Get(); }

    void Inject(Engine::Inject::Injector& in) override;
    void Describe(Engine::FieldVisitor& v);

protected:
    void OnViewStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Routine Generation();
    void GenerateItem();
    void OnItemClicked(LineItem* item);
    void OnFlightEnd(const Engine::Ref<LineItem>& flying, int index);
    void ShowTutorialOn(const Engine::Ref<LineItem>& item);
    void CompleteTutorial();
    void StopTutorialCall();
    bool IsCollected(int index) const;
    int DrawNeedfulIndex();
    SpritePtr DrawDistractor();
    void RemoveFromBelt(const LineItem* item);
    void DestroyItem(LineItem* item);
    void ClearBelt();

    Engine::AssetRef<Engine::ObjectTemplate> lineItemPrefab_;
    Engine::AssetRef<Engine::ObjectTemplate> checkerItemPrefab_;
    float generationInterval_ = 2.0f;
    Engine::Ref<Engine::GameObject> lineBottom_;
    Engine::Ref<Engine::GameObject> itemContainer_;
    Engine::Ref<Engine::GameObject> checkerContainer_;
    Engine::Ref<Engine::GameObject> startPoint_;
    Engine::Ref<Engine::GameObject> endPoint_;

    std::shared_ptr<Core::Services::IRandomSource> random_;
    float speed_ = 0.0f;
    std::vector<SpritePtr> availibleItems_;
    std::vector<SpritePtr> needfulItems_;
    int wrongItemsCounter_ = 0;
    std::vector<Engine::Ref<CheckerItemView>> checkerItems_;
    std::vector<int> checkedItemIndexes_;
    std::vector<Engine::Ref<LineItem>> items_;
    std::vector<Engine::Ref<LineItem>> flying_;  // picked items on their way to a slot
    Engine::RoutineHandle generationCoroutine_{};
    bool generating_ = false;
    bool isLineActive_ = true;
    bool isLockTutorial_ = false;
    bool tutorialPaused_ = false;  // this belt paused every tween for its hand
    Engine::Tween tutorialCall_;
    Engine::Tween bottomTween_;
};

}  // namespace QuenbyKids::Molari::UI::Views
