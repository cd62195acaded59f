#pragma once
// The clean-teeth step: the brush held on a tooth for _cleanTime seconds fades its dirt
// and cleans it; the step ends once as many distinct teeth are cleaned as the mouth has.
// Cheek and inner diseases are hidden for the step (and stay so). Leaving a tooth early
// keeps its fading but restarts its time at the next entry.
//
// Scene fields: "_cleanTool" (a CleanTool), "_cleanTime" (seconds, 1).

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"
#include "game/treatment/scene/BaseStepView.h"

namespace Engine {
class FieldVisitor;
namespace Inject {
class Injector;
}
}  // namespace Engine

namespace QuenbyKids::Molari::UI {
class GameUIContext;
}

namespace QuenbyKids::Molari::UI::Views {

class CleanTool;
class IInteractionReciever;
class IInteractionRecieverPlace;
class ToolView;

class CleanStepView final : public BaseStepView {
public:
    void Describe(Engine::FieldVisitor& v);
    void Inject(Engine::Inject::Injector& in) override;

    StepTypes StepType() const override { return StepTypes::CLEAN_TEETH; }
    void Init(std::shared_ptr<Saving::ISaveManager> saveManager) override;
    void StepStart() override;
    void StepEnd() override;
    void CheckProgress() override;

    std::size_t CleanedCount() const { return cleanedTooths_.size(); }

protected:
    void OnViewDestroy() override;

private:
    void OnToolSelected(ToolView* tool);
    void OnToolDeselected(ToolView* tool);
    void OnToolEnter(IInteractionReciever* receiver);
    void OnToolExit(IInteractionReciever* receiver);
    Engine::Routine CleanRoutine(IInteractionReciever* receiver);
    void ListenToTeeth(bool listen);
    void StopClean();

    Engine::Ref<CleanTool> cleanTool_;
    float cleanTime_ = 1.0f;
    std::shared_ptr<GameUIContext> context_;
    std::vector<IInteractionRecieverPlace*> cleanedTooths_;
    Engine::RoutineHandle cleanCoroutine_{};
    bool isToolSelected_ = false;
    bool listensToTool_ = false;
    bool running_ = false;
    bool finishing_ = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
