#pragma once
// The throat: the area that takes window tools. A window tool let go while the pointer
// is over the throat is retired and the mouth is asked to open its inner window (which
// this mouth does not do). Moving out of the throat before letting go keeps the tool.

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/ui/EventHandlers.h"

namespace QuenbyKids::Molari::UI {
class GameUIContext;
}

namespace QuenbyKids::Molari::UI::Views {

class IToolView;
class ToolView;

class ThroatView : public Engine::Inject::View, public Engine::IPointerEnterHandler, public Engine::IPointerExitHandler {
public:
    // Kept for the tools that may listen; nothing raises it.
    Engine::Owned<ThroatView, Engine::Inject::Signal<IToolView*>> OnToolDraggedIn;

    void Init(GameUIContext* context) { gameContext_ = context; }
    // The pointer (also one dragging a tool) entered or left the throat's area.
    void OnPointerEnter(const Engine::PointerEventData& eventData) override;
    void OnPointerExit(const Engine::PointerEventData& eventData) override;
    // The window tool was let go over the throat: its rotation reset, it is retired, and the
    // mouth is asked to open the inner window.
    void OnDeselectTool(ToolView* toolView);

    GameUIContext* GameContext() const { return gameContext_; }
    bool IsToolInThroatArea() const { return isToolInThroatArea_; }

protected:
    void OnViewDestroy() override;

private:
    void ForgetWindowTool();

    GameUIContext* gameContext_ = nullptr;
    bool isToolInThroatArea_ = false;
    Engine::Ref<ToolView> windowTool_;
};

}  // namespace QuenbyKids::Molari::UI::Views
