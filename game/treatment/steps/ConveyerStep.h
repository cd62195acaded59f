#pragma once
// The conveyor belt as a treatment step: its mediator hands it the belt's picture
// lists, showing it starts the belt, and the step ends when every needful picture
// is collected. No voice, analytics or checklist slide-in of its own.
//
// Scene fields: "_lineView" (the belt's LineView).

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "game/treatment/conveyor/LineView.h"
#include "game/treatment/scene/BaseStepView.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI::Views {

class ConveyerStep final : public BaseStepView {
public:
    void Describe(Engine::FieldVisitor& v);

    StepTypes StepType() const override { return StepTypes::CHOOSE_TOOLS; }
    void Init(std::shared_ptr<Saving::ISaveManager>) override {}
    // Distractors first, then the patient's pictures: the belt's new run.
    void SetupGeneration(std::vector<LineView::SpritePtr> items, std::vector<LineView::SpritePtr> needfulItems);
    void StepStart() override;
    void StepEnd() override;
    void CheckProgress() override {}

    Views::LineView* Line() const { return lineView_.Get(); }
    bool IsSetUp() const { return isSetUp_; }

protected:
    void OnViewDestroy() override;

private:
    Engine::Ref<Views::LineView> lineView_;
    bool isSetUp_ = false;
    // Shown before the lists came: the belt starts once they do.
    bool startPending_ = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
