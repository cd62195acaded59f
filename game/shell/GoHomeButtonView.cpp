/*
 * Connects the button component on its own object to a handler that opens the popup held by
 * reference. Both references are checked at each use: a missing popup is logged on the click, a
 * missing button when the view is created.
 */
#include "game/shell/GoHomeButtonView.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "game/shell/GoHomeView.h"

namespace QuenbyKids::Molari::UI::Views {

void GoHomeButtonView::Describe(Engine::FieldVisitor& v) { v.Field("_goHomePanel", _goHomePanel); }

void GoHomeButtonView::SetGoHomePanel(GoHomeView* panel) {
    // Null clears the reference, so a later click logs the error instead of opening an earlier
    // popup.
    _goHomePanel = panel != nullptr ? panel->SelfRef<GoHomeView>() : Engine::Ref<GoHomeView>();
}

void GoHomeButtonView::OnClick() {
    if (auto* panel = _goHomePanel.Get())
        panel->Toggle(true);
    else
        Engine::Log::Error("GoHomeButtonView: '" + GetGameObject().Name() + "' has no go-home popup to open");
}

void GoHomeButtonView::Toggle(bool show) { GetGameObject().SetActive(show); }

void GoHomeButtonView::OnViewCreated() {
    Engine::Button* button = GetGameObject().GetComponent<Engine::Button>();
    _button = button != nullptr ? button->SelfRef<Engine::Button>() : Engine::Ref<Engine::Button>();
    if (button != nullptr)
        button->OnClick().Connect(this, &GoHomeButtonView::OnClick);
    else
        Engine::Log::Error("GoHomeButtonView: '" + GetGameObject().Name() + "' has no button");
}

void GoHomeButtonView::OnViewDestroy() {
    if (auto* button = _button.Get()) button->OnClick().Disconnect(this, &GoHomeButtonView::OnClick);
}

}  // namespace QuenbyKids::Molari::UI::Views
