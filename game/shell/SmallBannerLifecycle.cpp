/*
 * Marks AwakeStatic as done for this type, then installs the type as the ads manager's banner
 * lifecycle.
 */
#include "game/shell/SmallBannerLifecycle.h"

#include "framework/services/AwakeStatic.h"
#include "services/adsfacade/AdsManager.h"

namespace Brenk::ADS {

void SmallBannerLifecycle::StaticAwake() {
    AwakeStatic::Done<SmallBannerLifecycle>();
    AdsManager::InstallLifecycle<SmallBannerLifecycle>();
}

}  // namespace Brenk::ADS
