#pragma once
// Connects the tool panel with the treatment context: a drag on a slot is taken only
// with no tool in hand, a picked-up tool becomes the context's current tool (drawn above
// the other slots), a new selection stops the running cure, and the stages that follow a
// retired tool's are queued; 0.05 s after a slot is removed they enable their second
// tools, or, when none came in, the second main tool is shown.

#include <memory>
#include <vector>

#include "engine/inject/Mediator.h"
#include "engine/routines/Routine.h"
#include "game/shell/SignalPayloads.h"
#include "game/treatment/tools/ToolPanelView.h"

namespace Engine {
struct PointerEventData;
}

namespace QuenbyKids::Molari::Core {
class EnableToolForDiseaseSignal;
class MainGameContext;
}  // namespace QuenbyKids::Molari::Core

namespace QuenbyKids::Molari::UI {

class GameUIContext;
class IToolContainer;

namespace Views {
class IToolView;
}

class ToolPanelMediator final : public Engine::Inject::Mediator<Views::ToolPanelView> {
public:
    // Seconds between a slot's removal and the tools it lets in (scaled time).
    static constexpr float ENABLE_DELAY = 0.05f;

    void Inject(Engine::Inject::Injector& in) override;

    // The stages waiting to enable their tools, in arrival order.
    const std::vector<Core::DiseaseConfigPtr>& AwaitToEnable() const { return awaitToEnableDiseasesList_; }
    Views::IToolView* LastTool() const { return lastTool_; }

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnBeginDragContainer(IToolContainer* slot, const Engine::PointerEventData& event);
    void OnSelected(Views::ToolView* tool);
    void OnDeselected(Views::ToolView* tool);
    void OnToolSelected(Views::IToolView* tool);
    void OnDiseaseCured(Core::DiseaseConfigPtr disease);
    void OnToolInactivated();
    Engine::Routine EnableRoutine();

    std::shared_ptr<Core::MainGameContext> mainContext_;
    std::shared_ptr<GameUIContext> gameContext_;
    std::shared_ptr<Core::EnableToolForDiseaseSignal> diseaseCuredSignal_;
    Views::IToolView* lastTool_ = nullptr;
    std::vector<Core::DiseaseConfigPtr> awaitToEnableDiseasesList_;
};

}  // namespace QuenbyKids::Molari::UI
