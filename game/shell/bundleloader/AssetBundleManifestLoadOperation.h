#pragma once
// The manifest bundle from a local file, handed to the service's manifest step.

#include "game/shell/bundleloader/BaseAssetBundleLoadOperation.h"

namespace Quenby::Core {

class AssetBundleManifestLoadOperation final : public BaseAssetBundleLoadOperation {
public:
    using BaseAssetBundleLoadOperation::BaseAssetBundleLoadOperation;

protected:
    void OnFinished(std::shared_ptr<Engine::AssetBundle> bundle) override;
};

}  // namespace Quenby::Core
