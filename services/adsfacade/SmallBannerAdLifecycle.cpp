/*
 * Passes banner requests on to the current ads manager and tells whether this lifecycle may act.
 * The manager is looked up on each call and not kept, so one created later is picked up by the
 * next request.
 */
#include "services/adsfacade/SmallBannerAdLifecycle.h"

#include "engine/ads/IAdsManager.h"
#include "services/adsfacade/AdsManager.h"

namespace Brenk::ADS::Core {

void SmallBannerAdLifecycle::InternalShow() {
    Engine::IAdsManager* manager = AdsManager::Current();
    if (manager == nullptr) {
        // Shown by the facade once the manager exists, since this stays marked visible.
        AdsManager::Log("Show banner failed: Internal manager not initialzied");
        return;
    }
    manager->Show(Engine::AdKind::Banner);
}

void SmallBannerAdLifecycle::InternalHide() {
    // Without a manager there is nothing to hide, so this case is not logged.
    if (Engine::IAdsManager* manager = AdsManager::Current()) manager->HideBanner();
}

bool SmallBannerAdLifecycle::IsInternalEnabled() {
    const BaseBannerLifecycle* current = AdsManager::smallBannerLifecycle();
    if (current == nullptr) {
        AdsManager::Log("Show banner failed: Banner Lifecycle not found");
        return false;
    }
    // Another lifecycle is the registered one, so this object declines silently.
    if (current != this) return false;
    if (AdsManager::IsAdsEnabled(AdTypeFlags::Small)) return true;
    AdsManager::Log("Show banner failed: Banner manager is disabled");
    return false;
}

}  // namespace Brenk::ADS::Core
