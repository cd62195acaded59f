#pragma once
// One configured bundle of the settings record: where it lies, its version,
// which scenes need it, and its loader while it loads. Handlers subscribed for
// the next load run before the bundle is taken over; the bundle's own
// completion step is always last. A bundle tied to scenes is loaded on the way
// into them and, with unloadOnOtherScenes, unloaded on the way out (its scene
// offer). The loader, once made, lives as long as the bundle, so a transition's
// queue never holds a loader that is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/content/Hash128.h"
#include "framework/services/Language.h"
#include "framework/services/PathInfo.h"

namespace Engine {
class AssetBundle;
class BundleManifest;
}

namespace Brenk::AssetBundles {

class LoadAssetBundle;

class ManagedBundle {
public:
    using Bundle = std::shared_ptr<Engine::AssetBundle>;
    using Handler = std::function<void(const Bundle&)>;
    static constexpr std::string_view globalVersionFolder = "gvf";
    static constexpr int kOfferPriority = 500;

    // ---- Record fields
    PathInfo path;
    std::string versionFolder{globalVersionFolder};
    int allowRestartAfterErrorAttemts = 3;
    std::vector<std::string> dependentScenesArray;
    bool dependentAllScenes = false;
    bool localized = false;
    bool awakePrepare = false;
    bool unloadOnOtherScenes = false;
    void Describe(Engine::FieldVisitor& v);

    // ---- Handlers (chained)
    ManagedBundle& OnNextLoad(Handler callback);
    ManagedBundle& OnComplete(Handler callback) { return OnNextLoad(std::move(callback)); }
    ManagedBundle& OnEachLoad(Handler callback);
    // A next-load handler that `owner` can take back (a handler has no identity of its own).
    ManagedBundle& OnNextLoad(Handler callback, const void* owner);
    // Removes the next-load handlers added with `owner`, when a loader exists.
    ManagedBundle& UnsubscribeNextLoad(const void* owner);
    ManagedBundle& Unsubscripted(const void* owner) { return UnsubscribeNextLoad(owner); }

    // ---- Loading
    ManagedBundle& LoadAsync();
    ManagedBundle& LoadForNextScene();
    // With the first transition in the zero scene, else now.
    ManagedBundle& LoadOnZeroScene();
    ManagedBundle& SetTargetLang(Language target);
    ManagedBundle& SetHash(const Engine::Hash128& hash);
    ManagedBundle& SetHash(const Engine::BundleManifest* manifest);
    Engine::Hash128 GetHash();
    ManagedBundle& WaitNetworkReachable(bool wait_connection);
    ManagedBundle& AllowUpdateApp(bool allow);
    ManagedBundle& AllowRestartAfterError(bool allow);
    ManagedBundle& AllowRestartAfterError(int attempts);
    // The loader (made when missing).
    LoadAssetBundle& GetLoader();
    bool HasLoader() const { return loader_ != nullptr; }
    void AbortLoad();
    void Dispose();
    void Unload(bool unloadAllLoadedObjects);
    // Unloads without its objects and without the every-scene warning: a reload queues it again.
    void UnloadForReload() { UnloadFromMemory(false, false); }

    // ---- State
    bool isLoaded() const;
    const Bundle& loadedBundle() const { return bundle_; }
    float progress() const;
    bool isAllowedRestartAfterError() const { return allowRestartAfterErrorAttemts != 0; }
    bool IsGlobalVersionFolder() const { return versionFolder == globalVersionFolder; }
    bool IsCached();
    // The file name: the loader's address's last component, or what the address would end in.
    std::string name() const;
    // The address for a language (None: no language).
    std::string GetURL(Language lang) const;
    std::string ToString() const;
    template <class T>
    [[nodiscard]] bool TryLoadAsset(std::string_view assetName, std::shared_ptr<const T>& result) const;

    // ---- Scenes
    // At start: queued now when every scene or the entered one needs it; an offer when it has scenes.
    void InitDependentLogic();
    bool IsNeedPrepareLoad();
    bool NeedsScene(std::string_view scene) const;

    bool operator==(const ManagedBundle& o) const { return path == o.path; }

private:
    friend class ManagedBundleOffer;
    void PrepareLoader(const std::string& url = {});
    // False when the bundle is in memory already (its handlers got it).
    bool PrepareLoadAction(std::string_view logText);
    void OnBundleLoaded(const Bundle& bundle);
    void UnloadFromMemory(bool unloadAllLoadedObjects, bool warnEveryScene);
    std::uint32_t VersionFromFolder() const;

    Bundle bundle_;
    std::shared_ptr<LoadAssetBundle> loader_;
    std::vector<Handler> eachLoad_;
    std::uint64_t completionId_ = 0;
    std::vector<std::pair<const void*, std::uint64_t>> ownedHandlers_;
};

}  // namespace Brenk::AssetBundles

#include "engine/content/AssetBundle.h"

template <class T>
bool Brenk::AssetBundles::ManagedBundle::TryLoadAsset(std::string_view assetName, std::shared_ptr<const T>& result) const {
    result = isLoaded() ? bundle_->LoadAsset<T>(assetName) : nullptr;
    return result != nullptr;
}
