/*
 * Counts the enabled instances in static state and keeps the hide flag raised until the last of
 * them is disabled.
 */
#include "game/shell/HideSmallBannerController.h"

#include "framework/services/StaticState.h"

namespace {
const bool g_registered = (Brenk::StaticState::OnReset(&HideSmallBannerController::ResetStatic), true);
}

void HideSmallBannerController::OnEnable() {
    (void)g_registered;
    hideAllBanner = true;
    ++countOfHideController;
}

void HideSmallBannerController::OnDisable() {
    // The guard keeps the count from going negative when a disable follows a static reset.
    if (countOfHideController > 0) --countOfHideController;
    if (countOfHideController == 0) hideAllBanner = false;
}

void HideSmallBannerController::ResetStatic() {
    hideAllBanner = false;
    countOfHideController = 0;
}
