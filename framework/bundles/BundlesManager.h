#pragma once
// The asset-bundle storage: the configured bundles of "AssetBundlesSettings",
// addressed by index or by path postfix, prepared at start and loaded on
// request. Active only when the project settings switch bundle storage on; with
// it off no bundle is answered (an error line says why). Main thread only.

#include <functional>
#include <memory>
#include <string_view>

#include "framework/bundles/BundlesSettingsData.h"
#include "framework/bundles/MainManifest.h"

namespace Brenk::AssetBundles {

class BundlesManager {
public:
    static constexpr std::string_view kResourcePath = "AssetBundlesSettings";
    static constexpr int localizedBundle = 0;
    static constexpr int nonLocalizedBundle = 1;
    static constexpr std::string_view kLogTag = "AssetBundle Storage";

    // The settings record (loaded at first use; the defaults when it is missing).
    static BundlesSettingsData& settings();
    static BundlesSettingsData& Init();
    // The load-time initialiser: asks the manifest, then prepares the bundles.
    static void StaticAwake();

    // ---- Bundles; none (with an error line) when bundle storage is off or nothing matches
    static ManagedBundle* GetBundle(int index);
    static ManagedBundle* GetBundle(std::string_view postfix);
    static int CountBundles();
    static void LoadForNextScene(int bundleIndex, ManagedBundle::Handler completed);
    static void LoadAsync(int bundleIndex, ManagedBundle::Handler completed);

    // ---- Reloading
    // Forces a manifest refresh, then (with a manifest) reloads every loaded bundle and the scene.
    static void UpdateAndReloadAllBundles();
    // Every loaded bundle is unloaded (its objects kept) and queued for the next transition; then
    // the current scene is switched to itself with the default fade, which loads them again.
    static void ReloadAllBundlesAndScene();
    // The same, only when a manifest is given.
    static void ReloadAllBundlesAndScene(const MainManifest::Manifest& manifest);

    // Errors always; other lines in debug mode.
    static void LogMessage(std::string_view msg, bool error);

    static void ResetStatic();

private:
    static void PrepareLoaders(const MainManifest::Manifest& manifest);
    static void PrepareNext();

    static inline int prepareNowIndex_ = 0;
};

}  // namespace Brenk::AssetBundles
