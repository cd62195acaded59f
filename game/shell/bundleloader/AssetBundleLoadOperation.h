#pragma once
// One bundle from a local file, handed to the service as loaded (nullptr when
// it failed) under the name it was asked for: bundle names may carry a dot
// ("russian.locale"), so the file name is not cut at one.

#include <string>

#include "game/shell/bundleloader/BaseAssetBundleLoadOperation.h"

namespace Quenby::Core {

class AssetBundleLoadOperation final : public BaseAssetBundleLoadOperation {
public:
    AssetBundleLoadOperation(Services::BaseAssetLoaderService& owner, std::shared_ptr<IAssetBundleRequest> request,
                             std::string bundleName)
        : BaseAssetBundleLoadOperation(owner, std::move(request)), name_(std::move(bundleName)) {}
    const std::string& BundleName() const { return name_; }

protected:
    void OnFinished(std::shared_ptr<Engine::AssetBundle> bundle) override;

private:
    std::string name_;
};

}  // namespace Quenby::Core
