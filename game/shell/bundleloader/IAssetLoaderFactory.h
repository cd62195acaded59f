#pragma once
// Makes the operations that fetch the manifest bundle and the bundles.

#include <memory>
#include <string>

#include "engine/content/Hash128.h"
#include "game/shell/bundleloader/ILoadingOperation.h"

namespace Quenby::Core::Services {

class IAssetLoaderFactory {
public:
    virtual ~IAssetLoaderFactory() = default;
    virtual std::unique_ptr<ILoadingOperation> LoadAssetBundleManifest(const std::string& assetBundleName) = 0;
    virtual std::unique_ptr<ILoadingOperation> LoadAssetBundle(const std::string& assetBundleName,
                                                               const Engine::Hash128& hash) = 0;
};

}  // namespace Quenby::Core::Services
