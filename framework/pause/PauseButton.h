#pragma once
// A button that sets the pause to its `pause` field (the user's pause).

#include "framework/services/ButtonClickHandler.h"

namespace Brenk {

class PauseButton final : public ButtonClickHandler {
public:
    bool pause = true;  // editor data

private:
    void OnButtonClick() override;
};

}  // namespace Brenk
