#pragma once
// A button that toggles the user's pause.

#include "framework/services/ButtonClickHandler.h"

namespace Brenk {

class PauseToggleButton final : public ButtonClickHandler {
private:
    void OnButtonClick() override;
};

}  // namespace Brenk
