/*
 * Loads bundles and their dependencies through a queue of operations that Update polls. Init
 * queues the manifest load; once its asset is read, the table of bundle models is built, and until
 * then no bundle name is known. A request then queues a load through the factory, the finished
 * operation reports back to OnAssetBundleLoaded, and that arrival requests the dependencies.
 * Callers get their callback through a separate waiting operation, so Update must keep running for
 * anything to complete.
 */
#include "game/shell/bundleloader/BaseAssetLoaderService.h"

#include <stdexcept>
#include <utility>

#include "engine/content/AssetBundle.h"
#include "engine/content/BundleStore.h"
#include "engine/base/Log.h"
#include "game/shell/bundleloader/LoadAssetOperation.h"
#include "game/shell/bundleloader/PreloadAssetBundlesOperation.h"
#include "game/shell/bundleloader/WaitForAssetBundleToLoad.h"
#include "game/state/QuenbyException.h"

namespace Quenby::Core::Services {

BaseAssetLoaderService::BaseAssetLoaderService(std::string platformFolder, Engine::BundleStore* store)
    : _platformFolder(std::move(platformFolder)), _store(store) {}

void BaseAssetLoaderService::Init() {
    _loaderFactory = CreateAssetLoaderFactory();
    // Without a factory nothing is queued, so no manifest arrives.
    if (_loaderFactory) AddLoadingOperation(_loaderFactory->LoadAssetBundleManifest(_platformFolder));
}

void BaseAssetLoaderService::OnManifestAssetBundleLoaded(std::shared_ptr<Engine::AssetBundle> bundle) {
    if (!bundle) {
        Engine::Log::Error("The manifest bundle " + _platformFolder + " did not load");
        return;
    }
    // Reading the manifest asset is a second queued operation, so the table is filled only when
    // that one finishes. The captured bundle stays alive for the callback.
    AddLoadingOperation(std::make_unique<LoadAssetOperation>(
        bundle, kManifestAsset, typeid(Engine::BundleManifest), [this, bundle](std::shared_ptr<const void> asset) {
            // The cast back from void fits because the operation was asked for this very type; a
            // null asset stays null.
            auto manifest = std::static_pointer_cast<const Engine::BundleManifest>(std::move(asset));
            if (!manifest) {
                Engine::Log::Error("The manifest bundle " + bundle->Name() + " has no " + kManifestAsset);
                return;
            }
            Engine::Log::Info("Manifest loaded: " + bundle->Name());
            _assetBundleManifest = std::move(manifest);
            // Destroys the earlier models, so references from GetAssetBundle must not be kept
            // across a new manifest.
            _assetBundles.clear();
            for (const Engine::BundleManifestEntry& entry : _assetBundleManifest->Bundles())
                _assetBundles[entry.name] = std::make_unique<Models::AssetBundleModel>(*this, entry.name, entry.dependencies);
        }));
}

// Unknown names are refused here for the other methods, which use the returned model without
// further checks.
Models::AssetBundleModel& BaseAssetLoaderService::GetAssetBundle(const std::string& name) {
    auto it = _assetBundles.find(name);
    if (it == _assetBundles.end()) throw std::invalid_argument("Asset bundle \"" + name + "\" doesn't exist");
    return *it->second;
}

bool BaseAssetLoaderService::IsAssetBundleLoaded(const std::string& name) { return GetAssetBundle(name).IsLoaded(); }

Models::IAssetBundleModel& BaseAssetLoaderService::GetLoadedAssetBundle(const std::string& name) {
    Models::AssetBundleModel& model = GetAssetBundle(name);
    if (!model.IsLoaded()) throw LoadingException("Can't get asset bundle \"" + name + "\" - it isn't loaded yet");
    return model;
}

void BaseAssetLoaderService::LoadAssetBundle(const std::string& name) {
    Models::AssetBundleModel& model = GetAssetBundle(name);
    // Looks at this bundle alone, not its dependencies, and a load already under way isn't queued
    // twice.
    if (model.IsLoadedItself() || _loadingAssetBundles.count(name) != 0) return;
    Engine::Log::Info("Loading asset bundle: " + name);
    // The name must be in the set by the time the operation finishes, since OnAssetBundleLoaded
    // throws for names that aren't.
    _loadingAssetBundles.insert(name);
    model.OnLoadStarted();
    // The manifest is set before the table is filled, so a name found above comes with one. The
    // hash picks the version to load.
    AddLoadingOperation(_loaderFactory->LoadAssetBundle(name, _assetBundleManifest->HashOf(name)));
}

void BaseAssetLoaderService::OnAssetBundleLoaded(const std::string& name, std::shared_ptr<Engine::AssetBundle> bundle) {
    if (_loadingAssetBundles.count(name) == 0) throw std::invalid_argument("Asset bundle \"" + name + "\" isn't loading");
    Models::AssetBundleModel& model = GetAssetBundle(name);
    // Noted before the move below, which leaves the pointer empty.
    const bool arrived = bundle != nullptr;
    model.OnLoaded(std::move(bundle));
    // A failed bundle leaves the loading set too, so a later request tries again.
    _loadingAssetBundles.erase(name);
    // Dependencies load one level per arrival: if A needs B and B needs C, A's arrival queues B
    // and B's arrival queues C. A cycle ends because LoadAssetBundle skips what is already here.
    if (arrived)
        for (const std::string& dependency : model.Dependencies()) LoadAssetBundle(dependency);
}

void BaseAssetLoaderService::RequestTree(const std::string& name, std::set<std::string>& seen) {
    // A name seen before ends the branch, which also stops cycles.
    if (!seen.insert(name).second) return;
    Models::AssetBundleModel& model = GetAssetBundle(name);
    // Walks down through bundles that are here to the first missing one on each branch. If A is
    // here but its dependency B failed, A is passed and only B is requested.
    if (!model.IsLoadedItself()) {
        LoadAssetBundle(name);  // its dependencies follow its arrival
        return;
    }
    for (const std::string& dependency : model.Dependencies()) RequestTree(dependency, seen);
}

void BaseAssetLoaderService::LoadAssetBundle(const std::string& name, BundleLoaded onLoaded) {
    Models::AssetBundleModel& model = GetAssetBundle(name);
    if (model.IsLoaded()) {
        // Already complete: the callback runs at once, inside this call, and not from a later
        // update.
        if (onLoaded) onLoaded(&model);
        return;
    }
    // Also asks again for a dependency whose earlier load failed.
    std::set<std::string> seen;
    // Comes before the wait is queued, so bundles asked for again have had their failure mark
    // cleared by then.
    RequestTree(name, seen);
    AddLoadingOperation(std::make_unique<WaitForAssetBundleToLoad>(*this, name, std::move(onLoaded)));
}

void BaseAssetLoaderService::Preload(const std::vector<std::string>& assetBundles, Preloaded onLoaded) {
    // Names can't be resolved without the manifest, so calling this before it has been read
    // throws.
    if (!_assetBundleManifest) throw LoadingException("Can't load bundles if loader wasn't initialized");
    std::vector<std::string> pending(assetBundles.begin(), assetBundles.end());
    while (!pending.empty()) {
        std::string name = std::move(pending.back());
        pending.pop_back();
        // Marks the name and everything below it as preloaded, each expanded once. If A needs B
        // and C, and C needs B, the second B is dropped here and the marks are A, B and C.
        if (!_preloadedBundles.insert(name).second) continue;
        for (const std::string& dependency : GetAssetBundle(name).Dependencies()) pending.push_back(dependency);
    }
    // The marking loop loads nothing; the operation gets the names as the caller gave them,
    // without the dependencies found above.
    AddLoadingOperation(std::make_unique<PreloadAssetBundlesOperation>(*this, assetBundles, std::move(onLoaded)));
}

void BaseAssetLoaderService::UnloadAll() {
    for (auto& [name, model] : _assetBundles) {
        // Spares whatever Preload marked, dependencies included. A bundle still loading isn't here
        // yet, so it is passed over and arrives as usual.
        if (_preloadedBundles.count(name) != 0 || !model->IsLoadedItself()) continue;
        Engine::Log::Info("Unloading bundle: " + name);
        model->Unload();
    }
}

void BaseAssetLoaderService::UnloadEngineBundle(Engine::AssetBundle& bundle) {
    // With no store, nothing is unloaded in the engine and the model just drops its reference.
    if (_store != nullptr) _store->Unload(bundle, true);
}

void BaseAssetLoaderService::AddLoadingOperation(std::unique_ptr<ILoadingOperation> operation) {
    // A null operation is dropped, so Update can call each entry without a check.
    if (operation) _loadingOperations.push_back(std::move(operation));
}

void BaseAssetLoaderService::Update() {
    // By index: operations queued while finishing others are appended and reached in this walk.
    for (std::size_t i = 0; i < _loadingOperations.size();) {
        if (_loadingOperations[i]->Update()) {
            ++i;
            continue;
        }
        // Out of the list before it finishes: one that throws is never finished twice.
        std::unique_ptr<ILoadingOperation> done = std::move(_loadingOperations[i]);
        // The next operation moves into this index, so it isn't advanced, and the rest keep their
        // order.
        _loadingOperations.erase(_loadingOperations.begin() + static_cast<std::ptrdiff_t>(i));
        done->Finish();
    }
}

}  // namespace Quenby::Core::Services
