#pragma once
// The tool-choosing step: the patient's tools grouped by the disease stages they
// cure, stages in the order first met; the panel shows one group at a time and a
// tool of it dropped on the drop area chooses it for that stage. After the last
// group the chosen tools become the patient's tools. The mouth is hidden meanwhile.
//
// Scene fields: "_chooseToolPanel" (ChooseToolPanel), "_chooseToolContainer"
// (ChooseToolContainer).

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "game/shell/SignalPayloads.h"
#include "game/state/IPatientModel.h"
#include "game/treatment/scene/BaseStepView.h"

namespace Engine {
class FieldVisitor;
namespace Inject {
class Injector;
}
}  // namespace Engine

namespace QuenbyKids::Molari::Core {
class MainGameContext;
}

namespace QuenbyKids::Molari::UI {
class GameUIContext;
}

namespace QuenbyKids::Molari::UI::Views {

class ChooseToolContainer;
class ChooseToolPanel;
class IMainToolView;
class IMouthView;
class IToolView;

class ChooseToolStepView final : public BaseStepView {
public:
    using ToolGroup = std::pair<Core::DiseaseConfigPtr, std::vector<Core::Models::ToolConfigPtr>>;

    void Describe(Engine::FieldVisitor& v);
    void Inject(Engine::Inject::Injector& in) override;

    StepTypes StepType() const override { return StepTypes::CHOOSE_TOOLS; }
    void Init(std::shared_ptr<Saving::ISaveManager> saveManager) override { saveManager_ = std::move(saveManager); }
    void StepStart() override;
    // A tool picked up from the panel.
    void StartDragTool(IToolView* toolView);
    // A tool dropped on the drop area chooses it for the group on show.
    void ChooseTool(IMainToolView* tool);
    void CheckProgress() override;
    void StepEnd() override;

    // The tool picked up last; null before any pick-up and once it is gone.
    IMainToolView* CurrentTool() const;
    // Groups still to choose for, the one on show first.
    const std::vector<ToolGroup>& GroupedTools() const { return groupedTools_; }
    const std::vector<Core::Models::ToolConfigPtr>& SelectedTools() const { return selectedTools_; }
    IMouthView* MouthView() const;

protected:
    void OnViewDestroy() override;

private:
    void Listen(bool listen);

    Engine::Ref<ChooseToolPanel> chooseToolPanel_;
    Engine::Ref<ChooseToolContainer> chooseToolContainer_;
    std::shared_ptr<Core::MainGameContext> mainContext_;
    std::shared_ptr<GameUIContext> context_;

    Engine::Ref<Engine::Component> currentToolComponent_;
    IMainToolView* currentTool_ = nullptr;
    std::vector<ToolGroup> groupedTools_;
    std::vector<Core::Models::ToolConfigPtr> selectedTools_;
    bool running_ = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
