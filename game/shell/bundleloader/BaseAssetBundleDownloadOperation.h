#pragma once
// A bundle fetched from a web server: runs while the request is not done. A
// network or HTTP error logs "Failed to download asset bundle from <url>";
// the request is released either way. Finishing early throws std::logic_error.

#include <memory>
#include <optional>
#include <string>

#include "game/shell/bundleloader/ILoadingOperation.h"

namespace Engine {
class AssetBundle;
class Content;
class IWebClient;
class WebRequest;
}

namespace Quenby::Core::Services {
class BaseAssetLoaderService;
}

namespace Quenby::Core {

class BaseAssetBundleDownloadOperation : public ILoadingOperation {
public:
    bool Update() override;
    void Finish() final;

protected:
    // Sends the request at once, unless `cached` already holds the bytes.
    BaseAssetBundleDownloadOperation(Services::BaseAssetLoaderService& owner, Engine::Content& content,
                                     Engine::IWebClient& web, std::string url, std::optional<std::string> cached);
    // The bundle read from the bytes (nullptr when they do not read).
    virtual void OnDownloaded(std::shared_ptr<Engine::AssetBundle> bundle, const std::string& bytes) = 0;
    virtual void OnFailed() = 0;

    Services::BaseAssetLoaderService& owner_;
    Engine::Content& content_;
    std::string url_;
    // The bytes came from the bundle cache: nothing was sent.
    const bool fromCache_;

private:
    std::shared_ptr<Engine::WebRequest> request_;
    std::optional<std::string> cached_;
};

}  // namespace Quenby::Core
