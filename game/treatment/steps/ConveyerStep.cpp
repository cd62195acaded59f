/*
 * Starts the belt once it has both its lists and a shown step, whichever comes first.
 * SetupGeneration and StepStart each check what the other left in isSetUp_ and startPending_, and
 * the later of the two starts the belt. The belt's OnAllItemsCollected then calls StepEnd.
 */
#include "game/treatment/steps/ConveyerStep.h"

#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"

namespace QuenbyKids::Molari::UI::Views {

void ConveyerStep::Describe(Engine::FieldVisitor& v) { v.Field("_lineView", lineView_); }

void ConveyerStep::SetupGeneration(std::vector<LineView::SpritePtr> items, std::vector<LineView::SpritePtr> needfulItems) {
    Views::LineView* line = lineView_.Get();
    if (line == nullptr) {
        Engine::Log::Error("ConveyerStep: no belt to set up");
        return;
    }
    line->Init(std::move(items), std::move(needfulItems));
    isSetUp_ = true;
    // StepStart came first and left the start to this call; clearing the flag keeps a later set of
    // lists from starting the belt by itself.
    if (startPending_) {
        startPending_ = false;
        line->StartGeneration();
    }
}

void ConveyerStep::StepStart() {
    Views::LineView* line = lineView_.Get();
    if (line == nullptr) {
        Engine::Log::Error("ConveyerStep: no belt to run");
        return;
    }
    line->OnAllItemsCollected.AddListener(this, &ConveyerStep::StepEnd);
    // A belt without its lists would run empty and never end.
    if (isSetUp_)
        line->StartGeneration();
    else
        startPending_ = true;
}

void ConveyerStep::StepEnd() {
    // Lists that arrive after the end must not start the belt.
    startPending_ = false;
    if (Views::LineView* line = lineView_.Get()) line->OnAllItemsCollected.RemoveListener(this, &ConveyerStep::StepEnd);
    DispatchStepEnd();
}

void ConveyerStep::OnViewDestroy() {
    if (Views::LineView* line = lineView_.Get()) line->OnAllItemsCollected.RemoveListener(this, &ConveyerStep::StepEnd);
    BaseStepView::OnViewDestroy();
}

}  // namespace QuenbyKids::Molari::UI::Views
