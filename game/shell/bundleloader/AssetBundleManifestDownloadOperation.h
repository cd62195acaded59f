#pragma once
// The manifest bundle from a web server; on success it goes to the service's
// manifest step, on failure only the warning is left.

#include "game/shell/bundleloader/BaseAssetBundleDownloadOperation.h"

namespace Quenby::Core {

class AssetBundleManifestDownloadOperation final : public BaseAssetBundleDownloadOperation {
public:
    AssetBundleManifestDownloadOperation(Services::BaseAssetLoaderService& owner, Engine::Content& content,
                                         Engine::IWebClient& web, std::string url)
        : BaseAssetBundleDownloadOperation(owner, content, web, std::move(url), std::nullopt) {}

protected:
    void OnDownloaded(std::shared_ptr<Engine::AssetBundle> bundle, const std::string& bytes) override;
    void OnFailed() override {}
};

}  // namespace Quenby::Core
