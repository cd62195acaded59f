#pragma once
// A bundle file loading into the engine: runs while the engine's request is
// not done. Finishing it early is a misuse and throws std::logic_error.

#include <memory>

#include "game/shell/bundleloader/IAssetBundleRequest.h"
#include "game/shell/bundleloader/ILoadingOperation.h"

namespace Quenby::Core::Services {
class BaseAssetLoaderService;
}

namespace Quenby::Core {

class BaseAssetBundleLoadOperation : public ILoadingOperation {
public:
    BaseAssetBundleLoadOperation(Services::BaseAssetLoaderService& owner, std::shared_ptr<IAssetBundleRequest> request)
        : owner_(owner), request_(std::move(request)) {}
    bool Update() override { return request_ && !request_->IsDone(); }
    void Finish() final;

protected:
    // The bundle, or nullptr for a failed load.
    virtual void OnFinished(std::shared_ptr<Engine::AssetBundle> bundle) = 0;
    Services::BaseAssetLoaderService& owner_;

private:
    std::shared_ptr<IAssetBundleRequest> request_;
};

}  // namespace Quenby::Core
