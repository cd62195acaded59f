#pragma once
// The main menu's toy shelf, a popup: the toys on shelves of 15 (toys beyond
// the last shelf are not shown), each drawn NORMAL when it can be given, SHADED
// when every part is collected and it waits to be assembled, ONLY_SHADE while
// parts are still missing. Shown and hidden behind the curtain, announcing
// OnOpen or OnClose while the curtain is down. The scene object is named
// "ToysPanel" (the back key).
//
// Template fields: the screen's, "_shelfs" (GridLayoutGroup list), "_maxToysInShelf",
// "_toyViewTemplate" (the icon), "_puzzleScreen", "_leftScrollButton",
// "_rightScrollButton" (ScrollButton, optional), "_scrollRect" (optional).

#include <memory>
#include <vector>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/inject/Signal.h"
#include "game/shell/BaseScreenView.h"
#include "game/shell/GameSignals.h"
#include "game/shell/ScrollButton.h"
#include "game/treatment/toys/ToyLook.h"
#include "game/treatment/toys/ToyStates.h"

namespace Engine {
class GridLayoutGroup;
class ScrollRect;
}  // namespace Engine

namespace QuenbyKids::Molari::Saving {
class IPlayerSave;
class ISaveManager;
}  // namespace QuenbyKids::Molari::Saving

namespace QuenbyKids::Molari::UI::Views {

class IToyView;
class PuzzleScreenView;
class ToyView;

class ToyShelfPanelView final : public BaseScreenView {
public:
    static constexpr float CELL_SIZE = 60.0f;
    static constexpr float SCROLL_BUTTON_STEP = 0.01f;

    Engine::Owned<ToyShelfPanelView, Core::ToyPointerClickSignal> OnToyClick;
    Engine::Owned<ToyShelfPanelView, Engine::Inject::Signal<>> OnOpen;
    Engine::Owned<ToyShelfPanelView, Engine::Inject::Signal<>> OnClose;

    // How the shelf draws a toy: by its save entry, NORMAL for an always available one.
    static ToyStates LookOf(const Core::Config::IToyConfig& toy, Saving::IPlayerSave& save);

    // Through the curtain: OnOpen or OnClose, then shown or hidden, while it is down.
    void Toggle(bool show) override;
    // Refills the shelves; looks[i] belongs to configs[i] (a null look is left out).
    void Init(const std::vector<Core::ToyConfigPtr>& configs, const std::vector<ToyLook>& looks,
              const std::shared_ptr<Saving::ISaveManager>& saveManager);
    PuzzleScreenView* PuzzleScreen() const;
    void Scroll(float direction);

    // ---- Read by tests
    std::vector<IToyView*> ToyViews() const;
    // The shelf an icon went on (-1 for none).
    int ShelfOf(const IToyView& icon) const;

    void Describe(Engine::FieldVisitor& v);

private:
    void OnViewCreated() override;
    void OnViewDestroy() override;
    void Show(bool show);
    void ForwardClick(IToyView* icon) { OnToyClick.Dispatch(icon); }
    void OnLeftButtonPressed() { Scroll(-1.0f); }
    void OnRightButtonPressed() { Scroll(1.0f); }

    std::vector<Engine::Ref<Engine::GridLayoutGroup>> shelfs_;
    std::int32_t maxToysInShelf_ = 15;
    Engine::AssetRef<Engine::ObjectTemplate> toyViewTemplate_;
    Engine::Ref<PuzzleScreenView> puzzleScreen_;
    Engine::Ref<UI::ScrollButton> leftScrollButton_;
    Engine::Ref<UI::ScrollButton> rightScrollButton_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    std::vector<Engine::Ref<ToyView>> toyViews_;
};

}  // namespace QuenbyKids::Molari::UI::Views
