#pragma once
// Fills the inner window's tool panel once, when it registers: the inner tools of the
// current patient's window tool, each configuration first given its handler by the
// treatment context (and the handler started). A tool picked up or let go becomes the
// tool in hand; any tool picked up stops the running cure and hides the swipe hint for good.
// Without a window tool the panel stays empty and its hint hidden.

#include <memory>

#include "engine/base/Ref.h"
#include "engine/inject/Mediator.h"
#include "game/treatment/tools/InnerToolPanelView.h"

namespace QuenbyKids::Molari::Core {
class MainGameContext;
}

namespace QuenbyKids::Molari::Saving {
class ISaveManager;
}

namespace QuenbyKids::Molari::UI {

class GameUIContext;

namespace Views {
class IToolView;
}

class InnerToolPanelMediator : public Engine::Inject::Mediator<Views::InnerToolPanelView> {
public:
    void Inject(Engine::Inject::Injector& in) override;

    void OnToolSelected(Views::ToolView* tool);
    void OnToolDeselected(Views::ToolView* tool);
    void SetLastUsedTool(Views::IToolView* tool);
    // The last tool picked up, or null.
    Views::IToolView* LastTool() const { return lastToolComponent_ ? lastTool_ : nullptr; }

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    std::shared_ptr<Core::MainGameContext> mainContext_;
    std::shared_ptr<GameUIContext> gameContext_;
    std::shared_ptr<Saving::ISaveManager> saveManager_;
    Engine::Ref<Engine::Component> lastToolComponent_;
    Views::IToolView* lastTool_ = nullptr;
};

}  // namespace QuenbyKids::Molari::UI
