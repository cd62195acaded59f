/*
 * Hands the finished load to the service, whose manifest step logs an error and stops on nullptr.
 */
#include "game/shell/bundleloader/AssetBundleManifestLoadOperation.h"

#include "game/shell/bundleloader/BaseAssetLoaderService.h"

namespace Quenby::Core {

void AssetBundleManifestLoadOperation::OnFinished(std::shared_ptr<Engine::AssetBundle> bundle) {
    owner_.OnManifestAssetBundleLoaded(std::move(bundle));
}

}  // namespace Quenby::Core
