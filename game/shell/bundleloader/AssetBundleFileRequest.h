#pragma once
// A bundle file loading into the engine's bundle store in the background: done
// no earlier than the next frame; a missing or bad file is done with no bundle
// (the store logs why).

#include <filesystem>
#include <memory>

#include "game/shell/bundleloader/IAssetBundleRequest.h"

namespace Engine {
class BundleLoadOperation;
class BundleStore;
}  // namespace Engine

namespace Quenby::Core {

class AssetBundleFileRequest final : public IAssetBundleRequest {
public:
    AssetBundleFileRequest(Engine::BundleStore& store, const std::filesystem::path& file);
    bool IsDone() const override;
    std::shared_ptr<Engine::AssetBundle> Bundle() const override;

private:
    std::shared_ptr<Engine::BundleLoadOperation> operation_;
};

}  // namespace Quenby::Core
