#pragma once
// The game's reduced bundle loader. It reads no manifest and has no loader
// factory, so it knows no bundle: every operation by name throws
// std::invalid_argument "Asset bundle "<name>" doesn't exist", it is never
// initialised and Preload always throws Quenby::LoadingException. The root
// context makes one and drops it; nothing else uses it.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/shell/bundleloader/IAssetLoaderService.h"
#include "game/shell/bundleloader/ILoadingOperation.h"
#include "game/shell/bundleloader/NewAssetBundleModel.h"

namespace Engine {
class AssetBundle;
}

namespace QuenbyKids::Molari::Core::Services {

class AssetLoaderService final : public Quenby::Core::Services::IAssetLoaderService {
public:
    bool IsLoading() const override { return !_loadingOperations.empty(); }
    bool IsInitialized() const override { return false; }
    bool IsAssetBundleLoaded(const std::string& name) override { return GetAssetBundle(name).IsLoaded(); }
    Engine::Inject::Signal<>& OnInternetNeed() override { return _onInternetNeedSignal; }
    Engine::Inject::Signal<>& OnInternetAppeared() override { return _onInternetAppearedSignal; }
    Engine::Inject::Signal<>& OnLoadingFromServer() override { return _onLoadingFromServerSignal; }
    Quenby::Core::Models::IAssetBundleModel& GetLoadedAssetBundle(const std::string& name) override;
    // With nothing that could load it, a bundle not yet loaded completes at once with nullptr.
    void LoadAssetBundle(const std::string& name, BundleLoaded onLoaded) override;
    void UnloadAll() override;
    void Preload(const std::vector<std::string>& assetBundles, Preloaded onLoaded) override;
    void Update() override;

    // ---- For the operations and models
    Models::NewAssetBundleModel& GetAssetBundle(const std::string& name);
    // Only logs and records the bundle as loading: there is no loader behind it.
    void LoadAssetBundle(const std::string& name);
    void OnAssetBundleLoaded(const std::string& name, std::shared_ptr<Engine::AssetBundle> bundle);
    void AddLoadingOperation(std::unique_ptr<Quenby::Core::ILoadingOperation> operation);

private:
    std::map<std::string, std::unique_ptr<Models::NewAssetBundleModel>> _assetBundles;
    std::set<std::string> _loadingAssetBundles;
    std::vector<std::unique_ptr<Quenby::Core::ILoadingOperation>> _loadingOperations;
    std::set<std::string> _preloadedBundles;
    Engine::Inject::Signal<> _onInternetNeedSignal;
    Engine::Inject::Signal<> _onInternetAppearedSignal;
    Engine::Inject::Signal<> _onLoadingFromServerSignal;
};

}  // namespace QuenbyKids::Molari::Core::Services
