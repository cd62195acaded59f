/*
 * Builds the shelf's icons and moves the shelf in and out of sight. Init replaces all icons: it
 * spreads the toys over the grids, gives each its state from LookOf, and forwards its clicks to
 * OnToyClick. Toggle hands the change to the curtain, which later calls Show. Icons are kept as
 * references that can go empty, so code that walks them checks each one first.
 */
#include "game/treatment/toys/ToyShelfPanelView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "framework/services/StaticState.h"
#include "game/shell/CurtainPanelView.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToyConfig.h"
#include "game/treatment/toys/PuzzleScreenView.h"
#include "game/treatment/toys/ToyView.h"

namespace QuenbyKids::Molari::UI::Views {

void ToyShelfPanelView::Describe(Engine::FieldVisitor& v) {
    DescribeScreen(v);
    v.Field("_shelfs", shelfs_).Field("_maxToysInShelf", maxToysInShelf_).Field("_toyViewTemplate", toyViewTemplate_);
    v.Field("_puzzleScreen", puzzleScreen_).Field("_leftScrollButton", leftScrollButton_);
    v.Field("_rightScrollButton", rightScrollButton_).Field("_scrollRect", scrollRect_);
}

// The checks run from strongest to weakest: always available, then no save entry, then already
// combined, then the parts. A combined toy is therefore NORMAL whatever parts its entry lists.
ToyStates ToyShelfPanelView::LookOf(const Core::Config::IToyConfig& toy, Saving::IPlayerSave& save) {
    if (toy.IsAlwaysAvailible()) return ToyStates::NORMAL;
    const Saving::ToySave* entry = save.GetToySave(toy.NameKey());
    if (entry == nullptr) return ToyStates::ONLY_SHADE;
    if (entry->IsCombined) return ToyStates::NORMAL;
    // Only a toy with every part can be assembled; until then it stays a silhouette.
    const auto parts = static_cast<std::int32_t>(toy.PartsPath().size());
    // Part numbers are indexes from 0. With three parts, collected {0, 2} lacks 1 and gives
    // ONLY_SHADE, while {2, 0, 1} gives SHADED; order and duplicates do not matter. A toy without
    // parts skips the loop and is SHADED once it has an entry.
    for (std::int32_t part = 0; part < parts; ++part)
        if (std::find(entry->PuzzleElements.begin(), entry->PuzzleElements.end(), part) == entry->PuzzleElements.end())
            return ToyStates::ONLY_SHADE;
    return ToyStates::SHADED;
}

void ToyShelfPanelView::OnViewCreated() {
    SetIsPopup(true);
    for (const auto& shelf : shelfs_)
        if (Engine::GridLayoutGroup* grid = shelf.Get()) grid->SetCellSize({CELL_SIZE, CELL_SIZE});
    if (UI::ScrollButton* left = leftScrollButton_.Get())
        left->OnButtonPressed.AddListener(this, &ToyShelfPanelView::OnLeftButtonPressed);
    if (UI::ScrollButton* right = rightScrollButton_.Get())
        right->OnButtonPressed.AddListener(this, &ToyShelfPanelView::OnRightButtonPressed);
    if (Engine::ScrollRect* scroll = scrollRect_.Get()) scroll->SetHorizontalNormalizedPosition(0.0f);
    BaseScreenView::OnViewCreated();
}

void ToyShelfPanelView::OnViewDestroy() {
    if (UI::ScrollButton* left = leftScrollButton_.Get())
        left->OnButtonPressed.RemoveListener(this, &ToyShelfPanelView::OnLeftButtonPressed);
    if (UI::ScrollButton* right = rightScrollButton_.Get())
        right->OnButtonPressed.RemoveListener(this, &ToyShelfPanelView::OnRightButtonPressed);
}

PuzzleScreenView* ToyShelfPanelView::PuzzleScreen() const { return puzzleScreen_.Get(); }

void ToyShelfPanelView::Scroll(float direction) {
    // The position is a fraction of the scroll range, so one press signal moves it by a hundredth:
    // from 0.50 to 0.51 on the right button, to 0.49 on the left.
    if (Engine::ScrollRect* scroll = scrollRect_.Get())
        scroll->SetHorizontalNormalizedPosition(scroll->HorizontalNormalizedPosition() + direction * SCROLL_BUTTON_STEP);
}

void ToyShelfPanelView::Toggle(bool show) {
    auto* curtain = CurtainPanelView::Instance(GetWorld());
    // Without a curtain the shelf changes at once.
    if (curtain == nullptr) {
        Show(show);
        return;
    }
    // The curtain runs the callback later, and the view may be destroyed by then. The reference is
    // checked at that moment instead of capturing `this`.
    Engine::Ref<ToyShelfPanelView> self = SelfRef<ToyShelfPanelView>();
    curtain->Dispatch([self, show] {
        if (ToyShelfPanelView* view = self.Get()) view->Show(show);
    }, true);
}

void ToyShelfPanelView::Show(bool show) {
    if (show)
        OnOpen.Dispatch();
    else
        OnClose.Dispatch();
    // The base version is named explicitly: a plain Toggle call would come back to the override
    // above and go through the curtain again.
    BaseScreenView::Toggle(show);
}

void ToyShelfPanelView::Init(const std::vector<Core::ToyConfigPtr>& configs, const std::vector<ToyLook>& looks,
                             const std::shared_ptr<Saving::ISaveManager>& saveManager) {
    // The old icons go before anything is checked, so a fill that fails below leaves empty
    // shelves, not outdated ones.
    for (const auto& icon : toyViews_)
        if (ToyView* live = icon.Get()) live->Destroy();
    toyViews_.clear();

    Engine::Content* content = Brenk::StaticState::GetContent();
    const std::shared_ptr<Saving::IPlayerSave> save = saveManager ? saveManager->SaveData() : nullptr;
    if (content == nullptr || !toyViewTemplate_ || save == nullptr) {
        Engine::Log::Error("ToysPanel: no icon template or save to fill the shelves");
        return;
    }
    std::int32_t count = 0;
    std::size_t shelf = 0;
    const std::size_t toys = std::min(configs.size(), looks.size());
    for (std::size_t i = 0; i < toys; ++i) {
        // With 15 to a shelf, toy index 14 brings the count to 15 and stays on shelf 0; index 15
        // makes it 16, which moves on to shelf 1 and restarts at 1. Counting comes before the null
        // checks, so a toy without a look still uses up a place in the count.
        if (++count > maxToysInShelf_) {
            ++shelf;
            count = 1;
        }
        if (shelf >= shelfs_.size()) break;
        Engine::GridLayoutGroup* grid = shelfs_[shelf].Get();
        if (grid == nullptr || !configs[i] || !looks[i]) continue;
        Engine::GameObject* made = content->Instantiate(*toyViewTemplate_.asset, &grid->GetGameObject());
        auto* icon = made != nullptr ? made->GetComponent<ToyView>() : nullptr;
        if (icon == nullptr) {
            Engine::Log::Error("ToysPanel: the icon template has no ToyView");
            // The object just made is removed again, and the fill stops because each further copy
            // would come from the same template. Icons already placed stay.
            if (made != nullptr) GetWorld().Destroy(*made);
            return;
        }
        icon->Init(configs[i], looks[i], LookOf(*configs[i], *save));
        icon->OnToyClick().AddListener(this, &ToyShelfPanelView::ForwardClick);
        toyViews_.push_back(icon->SelfRef<ToyView>());
    }
}

std::vector<IToyView*> ToyShelfPanelView::ToyViews() const {
    std::vector<IToyView*> live;
    for (const auto& icon : toyViews_)
        if (ToyView* view = icon.Get()) live.push_back(view);
    return live;
}

int ToyShelfPanelView::ShelfOf(const IToyView& icon) const {
    for (std::size_t i = 0; i < shelfs_.size(); ++i) {
        const Engine::GridLayoutGroup* grid = shelfs_[i].Get();
        auto* view = dynamic_cast<const ToyView*>(&icon);
        // The shelf is found through the icon's parent object, which Init set to the grid it was
        // created under.
        if (grid != nullptr && view != nullptr && view->GetGameObject().Parent() == &grid->GetGameObject())
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace QuenbyKids::Molari::UI::Views
