#pragma once
// The mop of the clean room: mirrored while held, it cleans the dirt through the
// scene's scrub handler (taken on its first enable), plays a tip on its skin and
// fades away once the floor no longer needs it. Picking it up raises the static
// OnShowHelp, which the dirt patches answer with their mop hint.

#include <memory>

#include "engine/inject/Signal.h"
#include "game/treatment/cleanroom/CleanTool.h"

namespace Engine::Inject {
class Injector;
}

namespace QuenbyKids::Molari::UI {
class GameUIContext;
class IInteractionsHandler;
}  // namespace QuenbyKids::Molari::UI

namespace QuenbyKids::Molari::UI::Views {

class CleanCabinetTool : public CleanTool {
public:
    static constexpr const char* ANIMATOR_TIP_TRIGGER = "ShowTip";
    static constexpr const char* ANIMATOR_FORCE_IDLE_TRIGGER = "ForceIdle";
    static constexpr float HIDE_TIME = 0.5f;

    static Engine::Inject::Signal<>& OnShowHelp();

    void Inject(Engine::Inject::Injector& in) override;

    // The mop's working point (the skin's snap point); null without a skin.
    Engine::Transform* SnapPoint() const;
    // The scene's scrub handler; null until the mop was enabled in a treatment context.
    const std::shared_ptr<IInteractionsHandler>& InteractionHandler() const { return interactionHandler_; }
    void ShowTip();
    // Fades the first image of the mop out, then hides the mop.
    void HideMop();

    using CleanTool::OnBeginDrag;
    using CleanTool::OnEndDrag;
    void OnBeginDrag() override;
    void OnEndDrag() override;

protected:
    void OnEnable() override;

private:
    std::shared_ptr<GameUIContext> gameContext_;
    std::shared_ptr<IInteractionsHandler> interactionHandler_;
};

}  // namespace QuenbyKids::Molari::UI::Views
