#pragma once
// Waits until a bundle and all its dependencies are loaded, then hands on its
// model; when it or a dependency failed to load, hands on nullptr instead.

#include <string>

#include "game/shell/bundleloader/IAssetLoaderService.h"
#include "game/shell/bundleloader/ILoadingOperation.h"

namespace Quenby::Core::Services {
class BaseAssetLoaderService;
}

namespace Quenby::Core {

class WaitForAssetBundleToLoad final : public ILoadingOperation {
public:
    WaitForAssetBundleToLoad(Services::BaseAssetLoaderService& owner, std::string name,
                             Services::IAssetLoaderService::BundleLoaded onLoaded)
        : owner_(owner), name_(std::move(name)), onLoaded_(std::move(onLoaded)) {}
    bool Update() override;
    void Finish() override;

private:
    Services::BaseAssetLoaderService& owner_;
    std::string name_;
    Services::IAssetLoaderService::BundleLoaded onLoaded_;
};

}  // namespace Quenby::Core
