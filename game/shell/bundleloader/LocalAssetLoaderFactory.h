/*
 * Supplies a loader service with operations that read bundle files through the engine's bundle
 * store.
 */
#pragma once
// Bundles from files below a root folder (the version hash is not used).

#include <filesystem>
#include <memory>
#include <string>

#include "game/shell/bundleloader/IAssetLoaderFactory.h"

namespace Engine {
class BundleStore;
}

namespace Quenby::Core::Services {

class BaseAssetLoaderService;

class LocalAssetLoaderFactory final : public IAssetLoaderFactory {
public:
    // Service and store are kept as references, so both must outlive the factory.
    LocalAssetLoaderFactory(BaseAssetLoaderService& service, std::filesystem::path rootPath, Engine::BundleStore& store)
        : service_(service), rootPath_(std::move(rootPath)), store_(store) {}
    std::unique_ptr<ILoadingOperation> LoadAssetBundleManifest(const std::string& assetBundleName) override;
    // The hash is taken only to satisfy the interface; a changed hash still leads to the same
    // file.
    std::unique_ptr<ILoadingOperation> LoadAssetBundle(const std::string& assetBundleName, const Engine::Hash128& hash) override;

private:
    BaseAssetLoaderService& service_;
    // Already includes the platform folder when the local service makes the factory.
    std::filesystem::path rootPath_;
    Engine::BundleStore& store_;
};

}  // namespace Quenby::Core::Services
