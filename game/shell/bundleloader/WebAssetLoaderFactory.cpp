/*
 * Makes the download operations for the manifest and the bundles, with addresses built by Url.
 */
#include "game/shell/bundleloader/WebAssetLoaderFactory.h"

#include "game/shell/bundleloader/AssetBundleDownloadOperation.h"
#include "game/shell/bundleloader/AssetBundleManifestDownloadOperation.h"

namespace Quenby::Core::Services {

std::unique_ptr<ILoadingOperation> WebAssetLoaderFactory::LoadAssetBundleManifest(const std::string& assetBundleName) {
    // No hash is passed for the manifest; the interface supplies one only for bundles.
    return std::make_unique<AssetBundleManifestDownloadOperation>(service_, content_, web_, Url(assetBundleName));
}

std::unique_ptr<ILoadingOperation> WebAssetLoaderFactory::LoadAssetBundle(const std::string& assetBundleName,
                                                                          const Engine::Hash128& hash) {
    // The plain name goes along with the address because the service knows bundles by name.
    return std::make_unique<AssetBundleDownloadOperation>(service_, content_, web_, Url(assetBundleName), assetBundleName, hash);
}

}  // namespace Quenby::Core::Services
