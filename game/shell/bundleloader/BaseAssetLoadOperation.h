#pragma once
// Loads from a loaded engine bundle. The engine decodes an asset when it is
// asked for, so the load is done at once and completes in the next update.

#include <memory>
#include <typeindex>

#include "game/shell/bundleloader/ILoadingOperation.h"

namespace Engine {
class AssetBundle;
}

namespace Quenby::Core {

class BaseAssetLoadOperation : public ILoadingOperation {
public:
    BaseAssetLoadOperation(std::shared_ptr<Engine::AssetBundle> bundle, std::type_index type)
        : bundle_(std::move(bundle)), type_(type) {}
    bool Update() override { return false; }

protected:
    std::shared_ptr<Engine::AssetBundle> bundle_;
    std::type_index type_;
};

}  // namespace Quenby::Core
