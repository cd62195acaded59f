#pragma once
// One named asset of one type from a loaded bundle; nullptr when it has none.

#include <memory>
#include <string>
#include <typeindex>

#include "game/shell/bundleloader/BaseAssetLoadOperation.h"
#include "game/shell/bundleloader/IAssetBundleModel.h"

namespace Quenby::Core {

class LoadAssetOperation final : public BaseAssetLoadOperation {
public:
    LoadAssetOperation(std::shared_ptr<Engine::AssetBundle> bundle, std::string name, std::type_index type,
                       Models::IAssetBundleModel::AnyLoaded onLoaded);
    void Finish() override;

private:
    std::string name_;
    Models::IAssetBundleModel::AnyLoaded onLoaded_;
};

}  // namespace Quenby::Core
