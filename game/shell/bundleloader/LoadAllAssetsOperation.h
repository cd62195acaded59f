#pragma once
// Every asset of one type from a loaded bundle, in file order.

#include <memory>
#include <typeindex>

#include "game/shell/bundleloader/BaseAssetLoadOperation.h"
#include "game/shell/bundleloader/IAssetBundleModel.h"

namespace Quenby::Core {

class LoadAllAssetsOperation final : public BaseAssetLoadOperation {
public:
    LoadAllAssetsOperation(std::shared_ptr<Engine::AssetBundle> bundle, std::type_index type,
                           Models::IAssetBundleModel::AllLoaded onLoaded);
    void Finish() override;

private:
    Models::IAssetBundleModel::AllLoaded onLoaded_;
};

}  // namespace Quenby::Core
