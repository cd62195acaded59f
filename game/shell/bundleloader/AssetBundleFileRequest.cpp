/*
 * Presents the store's background file load as a bundle request; the load starts in the
 * constructor.
 */
#include "game/shell/bundleloader/AssetBundleFileRequest.h"

#include "engine/content/BundleLoadOperation.h"
#include "engine/content/BundleStore.h"

namespace Quenby::Core {

AssetBundleFileRequest::AssetBundleFileRequest(Engine::BundleStore& store, const std::filesystem::path& file)
    : operation_(store.LoadFromFileAsync(file)) {}

// A null operation counts as done, with no bundle, so polling it can't wait forever.
bool AssetBundleFileRequest::IsDone() const { return operation_ == nullptr || operation_->IsDone(); }

std::shared_ptr<Engine::AssetBundle> AssetBundleFileRequest::Bundle() const {
    return operation_ ? operation_->Bundle() : nullptr;
}

}  // namespace Quenby::Core
