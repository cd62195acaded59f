/*
 * Hands the button's pause value to PauseManager when clicked.
 */
#include "framework/pause/PauseButton.h"

#include "framework/pause/PauseManager.h"

namespace Brenk {

void PauseButton::OnButtonClick() { PauseManager::SetPause(pause); }

}  // namespace Brenk
