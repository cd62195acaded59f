#pragma once
// Loads a list of bundles and finishes once each has arrived or failed; its
// action is told whether all arrived.

#include <memory>
#include <string>
#include <vector>

#include "game/shell/bundleloader/IAssetLoaderService.h"
#include "game/shell/bundleloader/ILoadingOperation.h"

namespace Quenby::Core {

class PreloadAssetBundlesOperation final : public ILoadingOperation {
public:
    // Asks for every bundle at once; one already loaded counts as arrived before this returns.
    PreloadAssetBundlesOperation(Services::IAssetLoaderService& owner, const std::vector<std::string>& assetBundles,
                                 Services::IAssetLoaderService::Preloaded onLoaded);
    bool Update() override { return state_->left > 0; }
    void Finish() override;

private:
    struct State {
        std::size_t left = 0;
        bool allLoaded = true;
    };
    // Shared with the bundles' callbacks, which may outlive a finished operation.
    std::shared_ptr<State> state_ = std::make_shared<State>();
    Services::IAssetLoaderService::Preloaded onLoaded_;
};

}  // namespace Quenby::Core
