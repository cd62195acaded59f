/*
 * Turns an update prompt into the settings of the shared warning panel: accept, cancel and a tap
 * on the faded background.
 */
#include "services/store/WarningUpdateDialog.h"

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "framework/services/StaticState.h"
#include "framework/views/WarningPanel.h"

namespace Brenk {

void WarningUpdateDialog::ShowUpdateApplication(const UpdatePrompt& prompt) {
    WarningPanel& panel = WarningPanel::ShowUpdateApplication();
    // Off the phones the panel's own accept just closes it.
    if (StaticState::World().GetApplication().Info().IsMobile() && prompt.onAccept) panel.OnAccept(prompt.onAccept, false);
    if (prompt.closable) {
        panel.OnCancel({}, true).OnFadeClick({}, true);
    } else {
        // Past the grace period cancel runs the prompt's own action, and a tap beside the panel
        // has no action.
        panel.OnCancel(prompt.onCancel, false).OnFadeClick({}, false);
    }
}

}  // namespace Brenk
