#pragma once
// The drop area of the tool-choosing step: anything dropped on it hands over the
// tool its step view last saw picked up, if any.

#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/ui/EventHandlers.h"

namespace QuenbyKids::Molari::UI::Views {

class ChooseToolStepView;
class IMainToolView;

class ChooseToolContainer final : public Engine::Inject::View, public Engine::IDropHandler {
public:
    void Init(ChooseToolStepView& chooseStepView);
    void OnDrop(const Engine::PointerEventData& data) override;

    Engine::Inject::Signal<IMainToolView*>& OnDropTool() { return onDropTool_; }

private:
    Engine::Ref<ChooseToolStepView> chooseStepView_;
    Engine::Inject::Signal<IMainToolView*> onDropTool_;
};

}  // namespace QuenbyKids::Molari::UI::Views
