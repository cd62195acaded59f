#pragma once
// The shell's bundle loader over a factory of operations: Init asks for the
// manifest bundle (named after the platform folder); its manifest fills one
// model per bundle. Loads and waits are operations in one queue that Update
// walks once a frame; an operation made during the walk is reached in the same
// walk. A load that fails completes what waits for it with no bundle.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/BundleManifest.h"
#include "game/shell/bundleloader/AssetBundleModel.h"
#include "game/shell/bundleloader/IAssetLoaderFactory.h"
#include "game/shell/bundleloader/IAssetLoaderService.h"
#include "game/shell/bundleloader/ILoadingOperation.h"

namespace Engine {
class AssetBundle;
class BundleStore;
}

namespace Quenby::Core::Services {

class BaseAssetLoaderService : public IAssetLoaderService {
public:
    static constexpr const char* kManifestAsset = "AssetBundleManifest";

    // `store` unloads the bundles in UnloadAll; without one they are only forgotten.
    BaseAssetLoaderService(std::string platformFolder, Engine::BundleStore* store);

    bool IsLoading() const override { return !_loadingOperations.empty(); }
    bool IsInitialized() const override { return _assetBundleManifest != nullptr; }
    bool IsAssetBundleLoaded(const std::string& name) override;
    Engine::Inject::Signal<>& OnInternetNeed() override { return _onInternetNeedSignal; }
    Engine::Inject::Signal<>& OnInternetAppeared() override { return _onInternetAppearedSignal; }
    Engine::Inject::Signal<>& OnLoadingFromServer() override { return _onLoadingFromServerSignal; }
    Models::IAssetBundleModel& GetLoadedAssetBundle(const std::string& name) override;
    void LoadAssetBundle(const std::string& name, BundleLoaded onLoaded) override;
    void UnloadAll() override;
    void Preload(const std::vector<std::string>& assetBundles, Preloaded onLoaded) override;
    void Update() override;

    // Starts loading the manifest.
    void Init();

    // ---- For the operations and models
    // Throws std::invalid_argument when the bundle is not loading.
    void OnAssetBundleLoaded(const std::string& name, std::shared_ptr<Engine::AssetBundle> bundle);
    void OnManifestAssetBundleLoaded(std::shared_ptr<Engine::AssetBundle> bundle);
    void AddLoadingOperation(std::unique_ptr<ILoadingOperation> operation);
    // Throws std::invalid_argument "Asset bundle "<name>" doesn't exist".
    Models::AssetBundleModel& GetAssetBundle(const std::string& name);
    // Starts the bundle's load unless it is loaded or loading.
    void LoadAssetBundle(const std::string& name);
    void UnloadEngineBundle(Engine::AssetBundle& bundle);

protected:
    virtual std::unique_ptr<IAssetLoaderFactory> CreateAssetLoaderFactory() = 0;

private:
    // The bundle's own load, or the loads of the dependencies it still lacks.
    void RequestTree(const std::string& name, std::set<std::string>& seen);

    std::string _platformFolder;
    Engine::BundleStore* _store;
    std::map<std::string, std::unique_ptr<Models::AssetBundleModel>> _assetBundles;
    std::set<std::string> _loadingAssetBundles;
    std::vector<std::unique_ptr<ILoadingOperation>> _loadingOperations;
    std::set<std::string> _preloadedBundles;
    std::shared_ptr<const Engine::BundleManifest> _assetBundleManifest;
    std::unique_ptr<IAssetLoaderFactory> _loaderFactory;
    Engine::Inject::Signal<> _onInternetNeedSignal;
    Engine::Inject::Signal<> _onInternetAppearedSignal;
    Engine::Inject::Signal<> _onLoadingFromServerSignal;
};

}  // namespace Quenby::Core::Services
