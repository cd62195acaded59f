/*
 * Tracks whether a window tool is over the throat and reacts when it is let go there. Entering
 * subscribes to the tool's deselect signal and leaving unsubscribes, so a release outside does
 * nothing here. The context from Init supplies both the current tool and the mouth.
 */
#include "game/treatment/scene/places/ThroatView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/state/IToolConfigModel.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/tools/IMainToolView.h"
#include "game/treatment/tools/ToolView.h"

namespace QuenbyKids::Molari::UI::Views {

void ThroatView::ForgetWindowTool() {
    // The reference may have outlived its tool, in which case there is nothing to unsubscribe
    // from.
    if (ToolView* previous = windowTool_.Get()) previous->OnDeselected().RemoveListener(this, &ThroatView::OnDeselectTool);
    windowTool_ = {};
}

void ThroatView::OnPointerEnter(const Engine::PointerEventData&) {
    IToolView* current = gameContext_ != nullptr ? gameContext_->CurrentToolView() : nullptr;
    auto* main = dynamic_cast<IMainToolView*>(current);
    if (main == nullptr) {
        isToolInThroatArea_ = false;
        return;
    }
    isToolInThroatArea_ = main->Config().IsWindowTool();
    if (!isToolInThroatArea_) return;
    // Dropping the earlier subscription first keeps a repeated enter from running OnDeselectTool
    // twice for one release.
    ForgetWindowTool();
    if (auto* tool = dynamic_cast<ToolView*>(current)) {
        windowTool_ = tool->SelfRef<ToolView>();
        tool->OnDeselected().AddListener(this, &ThroatView::OnDeselectTool);
    }
}

void ThroatView::OnPointerExit(const Engine::PointerEventData&) {
    if (isToolInThroatArea_) ForgetWindowTool();
    isToolInThroatArea_ = false;
}

void ThroatView::OnDeselectTool(ToolView* toolView) {
    if (toolView == nullptr) return;
    toolView->GetTransform().SetRotation(0.0f);
    toolView->SetInactive(false);
    if (IMouthView* mouth = gameContext_ != nullptr ? gameContext_->MouthView() : nullptr) mouth->ToggleInnerWindow(true);
}

void ThroatView::OnViewDestroy() { ForgetWindowTool(); }

}  // namespace QuenbyKids::Molari::UI::Views
