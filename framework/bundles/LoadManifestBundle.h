#pragma once
// The downloader of the main manifest bundle: no update dialog, no retries; it
// hands out the manifest (the asset "AssetBundleManifest") instead of the
// bundle, and unloads the manifest bundle on the next frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/BundleManifest.h"
#include "framework/bundles/LoadAssetBundle.h"

namespace Brenk::AssetBundles {

class LoadManifestBundle final : public LoadAssetBundle {
public:
    using Manifest = std::shared_ptr<const Engine::BundleManifest>;
    using ManifestHandler = std::function<void(const Manifest&)>;
    static constexpr std::string_view kManifestAsset = "AssetBundleManifest";

    explicit LoadManifestBundle(std::string manifest_url);
    LoadManifestBundle();

    LoadManifestBundle& OnComplete(ManifestHandler callback);
    // The main manifest bundle's address: bundle 0's root, the platform folder as the name.
    static std::string GetMainManifestURL();

private:
    void BreakLoad(const Bundle& result) override;
    std::vector<ManifestHandler> manifestHandlers_;
};

}  // namespace Brenk::AssetBundles
