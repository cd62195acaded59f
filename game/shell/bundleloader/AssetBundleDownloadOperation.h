#pragma once
// One bundle from a web server at its version hash: the engine's bundle cache
// answers when it holds that version, else the download is stored there. The
// service gets the bundle, or nullptr when the download failed, so that what
// waits for it completes.

#include <string>

#include "engine/content/Hash128.h"
#include "game/shell/bundleloader/BaseAssetBundleDownloadOperation.h"

namespace Quenby::Core {

class AssetBundleDownloadOperation final : public BaseAssetBundleDownloadOperation {
public:
    AssetBundleDownloadOperation(Services::BaseAssetLoaderService& owner, Engine::Content& content,
                                 Engine::IWebClient& web, std::string url, std::string bundleName,
                                 const Engine::Hash128& hash);

protected:
    void OnDownloaded(std::shared_ptr<Engine::AssetBundle> bundle, const std::string& bytes) override;
    void OnFailed() override;

private:
    std::string name_;
    Engine::Hash128 hash_;
};

}  // namespace Quenby::Core
