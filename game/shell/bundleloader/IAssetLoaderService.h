#pragma once
// The shell's own bundle loader: bundles by name from the manifest, with their
// dependencies, loaded through a queue of operations the owner updates each
// frame. Dormant in the game: nothing binds or drives it.

#include <functional>
#include <string>
#include <vector>

#include "engine/inject/Signal.h"
#include "game/shell/bundleloader/IAssetBundleModel.h"

namespace Quenby::Core::Services {

class IAssetLoaderService {
public:
    // The loaded bundle, or nullptr when it or a dependency failed to load.
    using BundleLoaded = std::function<void(Models::IAssetBundleModel*)>;
    // True when every bundle arrived; false when one failed.
    using Preloaded = std::function<void(bool allLoaded)>;
    virtual ~IAssetLoaderService() = default;

    virtual bool IsLoading() const = 0;
    virtual bool IsInitialized() const = 0;
    // The bundle and all its dependencies are loaded.
    virtual bool IsAssetBundleLoaded(const std::string& name) = 0;
    virtual Engine::Inject::Signal<>& OnInternetNeed() = 0;
    virtual Engine::Inject::Signal<>& OnInternetAppeared() = 0;
    virtual Engine::Inject::Signal<>& OnLoadingFromServer() = 0;
    virtual Models::IAssetBundleModel& GetLoadedAssetBundle(const std::string& name) = 0;
    virtual void LoadAssetBundle(const std::string& name, BundleLoaded onLoaded) = 0;
    virtual void UnloadAll() = 0;
    virtual void Preload(const std::vector<std::string>& assetBundles, Preloaded onLoaded) = 0;
    virtual void Update() = 0;
};

}  // namespace Quenby::Core::Services
