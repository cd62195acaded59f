/*
 * Looks up one named asset when the queue finishes the operation and passes it to the callback.
 */
#include "game/shell/bundleloader/LoadAssetOperation.h"

#include "engine/content/AssetBundle.h"

namespace Quenby::Core {

LoadAssetOperation::LoadAssetOperation(std::shared_ptr<Engine::AssetBundle> bundle, std::string name, std::type_index type,
                                       Models::IAssetBundleModel::AnyLoaded onLoaded)
    : BaseAssetLoadOperation(std::move(bundle), type), name_(std::move(name)), onLoaded_(std::move(onLoaded)) {}

void LoadAssetOperation::Finish() {
    std::shared_ptr<const void> asset = bundle_ ? bundle_->LoadAsset(name_, type_) : nullptr;
    // A missing bundle or asset still ends in a call, with nullptr, so the receiver has to test
    // it.
    if (onLoaded_) onLoaded_(std::move(asset));
}

}  // namespace Quenby::Core
