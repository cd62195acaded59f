/*
 * Connects the button on the same object, if there is one, to OnButtonClick, prepares the widget
 * and then hands over to the subclass.
 */
#include "framework/services/ButtonClickHandler.h"

#include "engine/core/GameObject.h"
#include "framework/services/RectUtils.h"

namespace Brenk {
void ButtonClickHandler::Awake() {
    if (auto* b = GetGameObject().GetComponent<Engine::Button>()) {
        button_ = b->SelfRef<Engine::Button>();
        connection_ = b->OnClick().ConnectScoped([this] { OnButtonClick(); });
    }
    RectUtils::PrepareClickWidget(*this, center_pivot);
    // Runs last, so a subclass can already use button() here.
    OnCreated();
}

void ButtonClickHandler::OnDestroy() {
    // The click callback holds a raw this pointer, so it must not outlive the handler.
    connection_.Disconnect();
}

}  // namespace Brenk
