/*
 * Requests a list of bundles and counts their answers down in a state shared with the callbacks.
 */
#include "game/shell/bundleloader/PreloadAssetBundlesOperation.h"

namespace Quenby::Core {

PreloadAssetBundlesOperation::PreloadAssetBundlesOperation(Services::IAssetLoaderService& owner,
                                                           const std::vector<std::string>& assetBundles,
                                                           Services::IAssetLoaderService::Preloaded onLoaded)
    : onLoaded_(std::move(onLoaded)) {
    // Set before the first request because a loaded bundle answers inside the loop: three names
    // with one loaded leave 2. An empty list leaves 0, and the action is told true.
    state_->left = assetBundles.size();
    for (const std::string& name : assetBundles) {
        owner.LoadAssetBundle(name, [state = state_](Models::IAssetBundleModel* model) {
            // A failure also counts as an answer, so the wait still ends.
            if (model == nullptr) state->allLoaded = false;
            if (state->left > 0) --state->left;
        });
    }
}

void PreloadAssetBundlesOperation::Finish() {
    if (onLoaded_) onLoaded_(state_->allLoaded);
}

}  // namespace Quenby::Core
