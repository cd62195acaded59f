#pragma once
// The engine's load of one bundle file as the loader's operations poll it.

#include <memory>

namespace Engine {
class AssetBundle;
}

namespace Quenby::Core {

class IAssetBundleRequest {
public:
    virtual ~IAssetBundleRequest() = default;
    virtual bool IsDone() const = 0;
    // The bundle once done; nullptr for a failed load.
    virtual std::shared_ptr<Engine::AssetBundle> Bundle() const = 0;
};

}  // namespace Quenby::Core
