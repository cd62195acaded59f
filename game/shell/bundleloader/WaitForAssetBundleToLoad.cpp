/*
 * Polls one bundle's model by name until it has loaded or failed, then answers the callback.
 */
#include "game/shell/bundleloader/WaitForAssetBundleToLoad.h"

#include "game/shell/bundleloader/BaseAssetLoaderService.h"

namespace Quenby::Core {

bool WaitForAssetBundleToLoad::Update() {
    const Models::AssetBundleModel& model = owner_.GetAssetBundle(name_);
    // Without the failure test a failed bundle would keep this operation queued forever.
    return !model.IsLoaded() && !model.HasFailed();
}

void WaitForAssetBundleToLoad::Finish() {
    Models::AssetBundleModel& model = owner_.GetAssetBundle(name_);
    if (onLoaded_) onLoaded_(model.IsLoaded() ? &model : nullptr);
}

}  // namespace Quenby::Core
