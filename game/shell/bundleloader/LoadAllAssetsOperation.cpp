/*
 * Gathers a bundle's assets of one type and hands them to the callback in one vector. The lookups
 * all happen in Finish, and the callback runs inside it.
 */
#include "game/shell/bundleloader/LoadAllAssetsOperation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/AssetBundle.h"

namespace Quenby::Core {

LoadAllAssetsOperation::LoadAllAssetsOperation(std::shared_ptr<Engine::AssetBundle> bundle, std::type_index type,
                                               Models::IAssetBundleModel::AllLoaded onLoaded)
    : BaseAssetLoadOperation(std::move(bundle), type), onLoaded_(std::move(onLoaded)) {}

void LoadAllAssetsOperation::Finish() {
    std::vector<std::shared_ptr<const void>> assets;
    if (bundle_) {
        // A name appears once per kind; of one type it is one asset.
        std::vector<std::string> names = bundle_->AssetNames();
        // Names already handled: for a, b, a the second a is skipped, and the order of AssetNames
        // is kept.
        std::vector<std::string> seen;
        for (const std::string& name : names) {
            if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
            seen.push_back(name);
            // A null result is left out, so the vector can be shorter than the list of names.
            if (auto asset = bundle_->LoadAsset(name, type_)) assets.push_back(std::move(asset));
        }
    }
    // Without a bundle the callback still runs, with an empty vector.
    if (onLoaded_) onLoaded_(std::move(assets));
}

}  // namespace Quenby::Core
