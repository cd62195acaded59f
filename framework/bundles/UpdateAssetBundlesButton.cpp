/*
 * Init arms the button and the first click disarms it before starting the reload, so repeated taps
 * do nothing.
 */
#include "framework/bundles/UpdateAssetBundlesButton.h"

#include "framework/bundles/BundlesManager.h"

namespace Brenk::AssetBundles {

void UpdateAssetBundlesButton::OnPointerClick(const Engine::PointerEventData&) {
    if (!valid) return;
    valid = false;
    BundlesManager::UpdateAndReloadAllBundles();
}

}  // namespace Brenk::AssetBundles
