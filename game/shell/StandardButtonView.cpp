/*
 * Connects the view to the button on its object at creation and disconnects it on destruction.
 */
#include "game/shell/StandardButtonView.h"

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"

namespace QuenbyKids::Molari::UI::Views {

void StandardButtonView::OnViewCreated() {
    Engine::Button* button = GetGameObject().GetComponent<Engine::Button>();
    if (button == nullptr) {
        Engine::Log::Error("StandardButtonView: '" + GetGameObject().Name() + "' has no button");
        return;
    }
    // Kept as a reference because the button may be gone before the view; the disconnect is then
    // skipped.
    _button = button->SelfRef<Engine::Button>();
    button->OnClick().Connect(this, &StandardButtonView::OnClick);
}

void StandardButtonView::OnViewDestroy() {
    if (auto* button = _button.Get()) button->OnClick().Disconnect(this, &StandardButtonView::OnClick);
}

}  // namespace QuenbyKids::Molari::UI::Views
