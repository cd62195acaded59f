#include "framework/startup/TryLaterOnFailedTransition.h"

#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/AwakeStatic.h"
#include "framework/views/WarningPanel.h"

namespace Brenk {

void TryLaterOnFailedTransition::StaticAwake() {
    AwakeStatic::Done<TryLaterOnFailedTransition>();
    SceneManagement::SceneLoaderBase::AddOnTransitionFailed(
        Delegate<const std::string&>(&TryLaterOnFailedTransition::OnTransitionFailed));
}

void TryLaterOnFailedTransition::OnTransitionFailed(const std::string&) {
    // Above the fade that stays down, and not hidden by other overlays.
    WarningPanel::ShowWarningTryLater(true, false);
}

}  // namespace Brenk
