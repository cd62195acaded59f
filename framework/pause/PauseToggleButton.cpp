/*
 * Flips the pause through PauseManager when the button is clicked.
 */
#include "framework/pause/PauseToggleButton.h"

#include "framework/pause/PauseManager.h"

namespace Brenk {

void PauseToggleButton::OnButtonClick() { PauseManager::TogglePause(); }

}  // namespace Brenk
