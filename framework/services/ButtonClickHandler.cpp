#include "framework/services/ButtonClickHandler.h"

#include "engine/core/GameObject.h"
#include "framework/services/RectUtils.h"

namespace Brenk {
void ButtonClickHandler::Awake() {
    if (auto* b = GetGameObject().GetComponent<Engine::Button>()) {
        button_ = b->SelfRef<Engine::Button>();
        connection_ = b->OnClick().Connect([this] { OnButtonClick(); });
    }
    RectUtils::PrepareClickWidget(*this, center_pivot);
    OnCreated();
}

void ButtonClickHandler::OnDestroy() {
    if (Engine::Button* b = button_.Get(); b != nullptr && connection_ != 0) b->OnClick().Disconnect(connection_);
}

}  // namespace Brenk
