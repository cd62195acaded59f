/*
 * Serves the loader interface from a bundle table that no method here fills. Calls that take a
 * bundle name resolve it through GetAssetBundle first, so an unknown name throws before any state
 * changes. Independently of that, queued operations are polled by Update and finished once they
 * stop running.
 */
#include "game/shell/bundleloader/AssetLoaderService.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "game/state/QuenbyException.h"

namespace QuenbyKids::Molari::Core::Services {

Models::NewAssetBundleModel& AssetLoaderService::GetAssetBundle(const std::string& name) {
    auto it = _assetBundles.find(name);
    if (it == _assetBundles.end()) throw std::invalid_argument("Asset bundle \"" + name + "\" doesn't exist");
    return *it->second;
}

Quenby::Core::Models::IAssetBundleModel& AssetLoaderService::GetLoadedAssetBundle(const std::string& name) {
    Models::NewAssetBundleModel& model = GetAssetBundle(name);
    if (!model.IsLoaded()) throw Quenby::LoadingException("Can't get asset bundle \"" + name + "\" - it isn't loaded yet");
    return model;
}

void AssetLoaderService::LoadAssetBundle(const std::string& name) {
    Models::NewAssetBundleModel& model = GetAssetBundle(name);
    // A bundle that is here or already marked as loading is not logged or marked again.
    if (model.IsLoadedItself() || _loadingAssetBundles.count(name) != 0) return;
    Engine::Log::Info("Loading asset bundle: " + name);
    _loadingAssetBundles.insert(name);
}

void AssetLoaderService::LoadAssetBundle(const std::string& name, BundleLoaded onLoaded) {
    Models::NewAssetBundleModel& model = GetAssetBundle(name);
    if (model.IsLoaded()) {
        // The callback runs inside this call, before it returns, so callers must be ready for
        // that.
        if (onLoaded) onLoaded(&model);
        return;
    }
    LoadAssetBundle(name);
    // A wait here would never end.
    Engine::Log::Error("Asset bundle \"" + name + "\" can't be loaded: the loader has no source");
    if (onLoaded) onLoaded(nullptr);
}

void AssetLoaderService::OnAssetBundleLoaded(const std::string& name, std::shared_ptr<Engine::AssetBundle> bundle) {
    // Refuses an arrival nobody asked for before it can replace the model's bundle.
    if (_loadingAssetBundles.count(name) == 0) throw std::invalid_argument("Asset bundle \"" + name + "\" isn't loading");
    GetAssetBundle(name).OnLoaded(std::move(bundle));
    _loadingAssetBundles.erase(name);
}

// Throws even for an empty list, and the callback is never called.
void AssetLoaderService::Preload(const std::vector<std::string>&, Preloaded) {
    throw Quenby::LoadingException("Can't load bundles if loader wasn't initialized");
}

void AssetLoaderService::UnloadAll() {
    for (auto& [name, model] : _assetBundles) {
        // Preloaded bundles stay, and one without an engine bundle has nothing to unload.
        if (_preloadedBundles.count(name) != 0 || !model->IsLoadedItself()) continue;
        Engine::Log::Info("Unloading bundle: " + name);
        model->Unload();
    }
}

void AssetLoaderService::AddLoadingOperation(std::unique_ptr<Quenby::Core::ILoadingOperation> operation) {
    if (operation) _loadingOperations.push_back(std::move(operation));
}

void AssetLoaderService::Update() {
    // Walks by index because Finish may append operations, which would invalidate iterators. With
    // A, B, C queued and B done at index 1, erasing B moves C to 1, so the index stays and C is
    // polled next.
    for (std::size_t i = 0; i < _loadingOperations.size();) {
        if (_loadingOperations[i]->Update()) {
            ++i;
            continue;
        }
        // Taken out of the list first, so an operation whose Finish throws isn't finished again in
        // the next update.
        std::unique_ptr<Quenby::Core::ILoadingOperation> done = std::move(_loadingOperations[i]);
        _loadingOperations.erase(_loadingOperations.begin() + static_cast<std::ptrdiff_t>(i));
        done->Finish();
    }
}

}  // namespace QuenbyKids::Molari::Core::Services
