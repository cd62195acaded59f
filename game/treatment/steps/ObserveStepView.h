#pragma once
// The observe step: every tooth starts unexamined (its own colour, disease hidden); the
// magnifier held on a tooth for _observeTime seconds reveals it. Once every tooth's
// receiver is found the step ends and the other places show their diseases.
//
// Scene fields: "_observeTool" (an ObserveTool), "_observeTime" (seconds, 1).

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

class IInteractionReciever;
class ObserveTool;
class ToolView;

class ObserveStepView final : public BaseStepView {
public:
    void Describe(Engine::FieldVisitor& v);
    void Inject(Engine::Inject::Injector& in) override;

    StepTypes StepType() const override { return StepTypes::OBSERVE; }
    void Init(std::shared_ptr<Saving::ISaveManager> saveManager) override;
    void StepStart() override;
    void StepEnd() override;
    void CheckProgress() override;

    std::size_t FoundCount() const { return foundDiseases_.size(); }

private:
    void OnToolSelected(ToolView* tool);
    void OnToolDeselected(ToolView* tool);
    void OnToolEnter(IInteractionReciever* receiver);
    void OnToolExit(IInteractionReciever* receiver);
    Engine::Routine ObserveRoutine(IInteractionReciever* receiver);
    void ListenToTool(bool listen);
    void StopObserve();

    Engine::Ref<ObserveTool> observeTool_;
    float observeTime_ = 1.0f;
    std::shared_ptr<GameUIContext> context_;
    std::vector<IInteractionReciever*> foundDiseases_;
    Engine::RoutineHandle observeCoroutine_{};
    bool isToolSelected_ = false;
    bool running_ = false;
    bool finishing_ = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
