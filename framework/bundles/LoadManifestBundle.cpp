/*
 * Loads a manifest bundle through the base loader and passes on the manifest inside it, not the
 * bundle. The overridden BreakLoad is the link: it runs the base delivery, reads the manifest,
 * schedules the bundle's unloading and then calls a separate list of manifest handlers. Those get
 * null if the load failed or the bundle holds no manifest.
 */
#include "framework/bundles/LoadManifestBundle.h"

#include "engine/content/AssetBundle.h"
#include "engine/content/Content.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/PathInfo.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"

namespace Brenk::AssetBundles {

// The first counted failure ends the load, and a 404 gives a null manifest instead of the update
// dialog. A switch to the alternative server still allows a second request, as it costs no
// attempt.
LoadManifestBundle::LoadManifestBundle(std::string manifest_url) : LoadAssetBundle(std::move(manifest_url)) {
    AllowUpdateApp(false);
    AllowRestartAfterError(0);
}

LoadManifestBundle::LoadManifestBundle() : LoadManifestBundle(GetMainManifestURL()) {}

// Hides the base's OnComplete and isn't virtual: called through a LoadAssetBundle reference, the
// base version subscribes to the bundle instead.
LoadManifestBundle& LoadManifestBundle::OnComplete(ManifestHandler callback) {
    if (callback) manifestHandlers_.push_back(std::move(callback));
    return *this;
}

std::string LoadManifestBundle::GetMainManifestURL() {
    const auto& bundles = BundlesManager::settings().bundles;
    const std::string prefix = bundles.empty() ? std::string(PathInfo::main_project_folder) : bundles.front().path.prefix;
    return PathInfo(prefix, PathInfo::GetPlatformFolderName()).Path(Language::None);
}

// Handlers added through the base run first, while the bundle is still loaded.
void LoadManifestBundle::BreakLoad(const Bundle& result) {
    LoadAssetBundle::BreakLoad(result);
    Manifest manifest;
    if (result) {
        manifest = result->LoadAsset<Engine::BundleManifest>(kManifestAsset);
        if (!manifest) BundlesManager::LogMessage("The manifest bundle has no " + std::string(kManifestAsset), true);
        // Unloaded on the next frame, its manifest kept.
        std::weak_ptr<Engine::AssetBundle> weak = result;
        // The weak pointer doesn't prolong the bundle's life, and content is fetched again because
        // it may be gone by then. A bundle already unloaded by a handler is skipped.
        NextFrameCall::Add(Action::From([weak] {
            auto bundle = weak.lock();
            auto* content = StaticState::GetContent();
            if (bundle && content && bundle->IsLoaded()) content->Bundles().Unload(*bundle, false);
        }));
    }
    auto handlers = std::move(manifestHandlers_);
    manifestHandlers_.clear();
    for (auto& handler : handlers) {
        try {
            handler(manifest);
        } catch (...) {
            Utils::LogCurrentException("LoadManifestBundle OnComplete");
        }
    }
}

}  // namespace Brenk::AssetBundles
