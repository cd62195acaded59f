/*
 * A drop is answered by asking the step view for its tool, without reading the event data; until
 * Init supplies that view, drops do nothing.
 */
#include "game/treatment/steps/ChooseToolContainer.h"

#include "game/treatment/steps/ChooseToolStepView.h"

namespace QuenbyKids::Molari::UI::Views {

void ChooseToolContainer::Init(ChooseToolStepView& chooseStepView) { chooseStepView_ = chooseStepView.SelfRef<ChooseToolStepView>(); }

void ChooseToolContainer::OnDrop(const Engine::PointerEventData&) {
    ChooseToolStepView* step = chooseStepView_.Get();
    if (step == nullptr) return;
    if (IMainToolView* tool = step->CurrentTool()) onDropTool_.Dispatch(tool);
}

}  // namespace QuenbyKids::Molari::UI::Views
