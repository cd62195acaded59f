/*
 * Awake sets allowed_ before calling Init, so an override of Init already sees IsBundleAllowed()
 * as true.
 */
#include "framework/bundles/BundleBehaviour.h"

#include "engine/core/World.h"
#include "framework/services/BrenkSettings.h"

namespace Brenk::AssetBundles {

void BundleBehaviour::Awake() {
    if (!BrenkSettings::AllowedAssetBundles()) {
        GetWorld().Destroy(*this);
        return;
    }
    allowed_ = true;
    Init();
}

}  // namespace Brenk::AssetBundles
