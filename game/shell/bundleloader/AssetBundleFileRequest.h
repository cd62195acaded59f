#pragma once
// A bundle file loaded into the engine's bundle store. The file is read and
// checked whole when the request is made; a missing or bad file is done with
// no bundle (the store logs why).

#include <filesystem>
#include <memory>

#include "game/shell/bundleloader/IAssetBundleRequest.h"

namespace Engine {
class BundleStore;
}

namespace Quenby::Core {

class AssetBundleFileRequest final : public IAssetBundleRequest {
public:
    AssetBundleFileRequest(Engine::BundleStore& store, const std::filesystem::path& file);
    bool IsDone() const override { return true; }
    std::shared_ptr<Engine::AssetBundle> Bundle() const override { return bundle_; }

private:
    std::shared_ptr<Engine::AssetBundle> bundle_;
};

}  // namespace Quenby::Core
