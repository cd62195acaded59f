#pragma once
// The cure step: the mouth with its diseases and the tool panel with the patient's
// tools. Every retirement or cure re-arms the progress check; with no main tool left
// in play, no mini-game running and no pulled tooth waiting for its new one, the step
// counts the cure, saves and announces OnHealStepEnd two seconds later. The key Q ends
// it at once.
//
// Scene fields: "_toolPanelView" (ToolPanelView), "_activeToolAnchor" (the object a
// tool in hand is moved under).

#include <memory>

#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/routines/Routine.h"
#include "game/state/IPatientModel.h"
#include "game/treatment/scene/BaseStepView.h"

namespace Engine {
class FieldVisitor;
class GameObject;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {
class GameUIContext;
}

namespace QuenbyKids::Molari::UI::Views {

class IMouthView;
class ToolPanelView;
class ToolView;

class CureStepView final : public BaseStepView {
public:
    // Seconds of the progress check: first the check, then the wait before the end (scaled time).
    static constexpr float CHECK_DELAY = 0.1f;
    static constexpr float STEP_END_DELAY = 2.0f;

    void Describe(Engine::FieldVisitor& v);

    StepTypes StepType() const override { return StepTypes::CURE; }
    void Init(std::shared_ptr<Saving::ISaveManager> saveManager) override { saveManager_ = std::move(saveManager); }
    // Gives every tool its handler, fills the panel and listens to the tools.
    void Setup(const Core::Models::IPatientModel& patient, GameUIContext* context);
    // Shows the mouth once the patient is set up, then checks the progress once.
    void StepStart() override;
    // Retires what can cure nothing more and (re)starts the wait for the end.
    void CheckProgress() override;
    // Counts the cure, saves, announces OnHealStepEnd; once per showing.
    void StepEnd() override;
    // For the mediator, behind the curtain: the context shows the next step.
    void FinishStep() { DispatchStepEnd(); }

    IMouthView* MouthView() const;
    ToolPanelView* ToolPanel() const { return toolPanelView_.Get(); }
    bool IsPatientLoaded() const { return isPatientLoaded_; }
    Engine::Inject::Signal<>& OnHealStepEnd() { return onHealStepEndSignal_; }

    void Update() override;

protected:
    void OnViewDestroy() override;

private:
    Engine::Routine LoadRoutine();
    Engine::Routine ProgressRoutine();
    void OnToolInactive(ToolView*, bool) { CheckProgress(); }
    void Unlisten();

    Engine::Ref<ToolPanelView> toolPanelView_;
    Engine::Ref<Engine::GameObject> activeToolAnchor_;
    GameUIContext* context_ = nullptr;
    bool isPatientLoaded_ = false;
    bool isEnded_ = false;
    Engine::RoutineHandle progressRoutine_;
    Engine::RoutineHandle loadRoutine_;
    Engine::Inject::Signal<> onHealStepEndSignal_;
};

}  // namespace QuenbyKids::Molari::UI::Views
