/*
 * Forwards the downloaded manifest bundle, null if its bytes did not read, and ignores the raw
 * bytes.
 */
#include "game/shell/bundleloader/AssetBundleManifestDownloadOperation.h"

#include "game/shell/bundleloader/BaseAssetLoaderService.h"

namespace Quenby::Core {

void AssetBundleManifestDownloadOperation::OnDownloaded(std::shared_ptr<Engine::AssetBundle> bundle, const std::string&) {
    owner_.OnManifestAssetBundleLoaded(std::move(bundle));
}

}  // namespace Quenby::Core
