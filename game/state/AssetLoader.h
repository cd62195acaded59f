#pragma once
// The one way the game loads an asset by its address: from the framework's
// managed bundle of that name, at once when the bundle is loaded and holds it,
// else after the bundle's next load. A failed bundle, an unknown bundle name or
// a bundle without the asset logs "[error] LoadAsset: <bundle> - <asset>" and
// the continuation is not called; the failure handler, when given, is.

#include <functional>
#include <memory>
#include <string>

#include "engine/content/AssetBundle.h"
#include "engine/base/Log.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/bundles/ManagedBundle.h"
#include "game/state/AssetReference.h"

namespace Quenby::Core::Services {

class AssetLoader {
public:
    template <class T>
    using Loaded = std::function<void(std::shared_ptr<const T>)>;

    template <class T>
    static void LoadAsset(const Models::AssetReference& asset, Loaded<T> onLoaded, std::function<void()> onFailed = {});

    static void LogFailure(const Models::AssetReference& asset) {
        Engine::Log::Error("[error] LoadAsset: " + asset.AssetBundle + " - " + asset.AssetName);
    }
};

template <class T>
void AssetLoader::LoadAsset(const Models::AssetReference& asset, Loaded<T> onLoaded, std::function<void()> onFailed) {
    Brenk::AssetBundles::ManagedBundle* bundle = Brenk::AssetBundles::BundlesManager::GetBundle(asset.AssetBundle);
    if (bundle == nullptr) {
        LogFailure(asset);
        if (onFailed) onFailed();
        return;
    }
    std::shared_ptr<const T> found;
    if (bundle->TryLoadAsset<T>(asset.AssetName, found)) {
        onLoaded(std::move(found));
        return;
    }
    bundle->OnNextLoad([asset, onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)](
                           const Brenk::AssetBundles::ManagedBundle::Bundle& loaded) {
        // A bundle without the named asset is a failed load too: nothing to pass on.
        std::shared_ptr<const T> value = loaded ? loaded->LoadAsset<T>(asset.AssetName) : nullptr;
        if (!value) {
            LogFailure(asset);
            if (onFailed) onFailed();
            return;
        }
        onLoaded(std::move(value));
    });
    bundle->LoadAsync();
}

}  // namespace Quenby::Core::Services
