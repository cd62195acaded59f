/*
 * Turns a bundle name into a file request below the root folder and wraps the request in an
 * operation that is given the service to report to.
 */
#include "game/shell/bundleloader/LocalAssetLoaderFactory.h"

#include "game/shell/bundleloader/AssetBundleFileRequest.h"
#include "game/shell/bundleloader/AssetBundleLoadOperation.h"
#include "game/shell/bundleloader/AssetBundleManifestLoadOperation.h"

namespace Quenby::Core::Services {

std::unique_ptr<ILoadingOperation> LocalAssetLoaderFactory::LoadAssetBundleManifest(const std::string& assetBundleName) {
    return std::make_unique<AssetBundleManifestLoadOperation>(
        service_, std::make_shared<AssetBundleFileRequest>(store_, rootPath_ / assetBundleName));
}

std::unique_ptr<ILoadingOperation> LocalAssetLoaderFactory::LoadAssetBundle(const std::string& assetBundleName,
                                                                            const Engine::Hash128&) {
    // The name is used twice: as the path below the root, so root R and name x/y give R/x/y, and
    // as the key by which the service knows the bundle.
    return std::make_unique<AssetBundleLoadOperation>(
        service_, std::make_shared<AssetBundleFileRequest>(store_, rootPath_ / assetBundleName), assetBundleName);
}

}  // namespace Quenby::Core::Services
