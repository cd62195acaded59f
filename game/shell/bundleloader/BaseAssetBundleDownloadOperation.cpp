/*
 * Gets a bundle's bytes from the cache or the web and turns them into an engine bundle. The source
 * is chosen in the constructor, Update reports whether the request is still running, and Finish
 * passes the result to exactly one of the two hooks.
 */
#include "game/shell/bundleloader/BaseAssetBundleDownloadOperation.h"

#include <stdexcept>

#include "engine/content/BundleStore.h"
#include "engine/content/Content.h"
#include "engine/base/Log.h"
#include "engine/web/IWebClient.h"
#include "engine/web/WebRequest.h"

namespace Quenby::Core {

BaseAssetBundleDownloadOperation::BaseAssetBundleDownloadOperation(Services::BaseAssetLoaderService& owner,
                                                                   Engine::Content& content, Engine::IWebClient& web,
                                                                   std::string url, std::optional<std::string> cached)
    : owner_(owner), content_(content), url_(std::move(url)), fromCache_(cached.has_value()), cached_(std::move(cached)) {
    // Uses url_ because the url parameter has already been moved from.
    if (!cached_) request_ = web.Send(Engine::WebRequestDef{.url = url_});
}

// Cached bytes or a null request count as finished; with the null request, Finish then takes the
// failure path.
bool BaseAssetBundleDownloadOperation::Update() { return !cached_ && request_ && !request_->IsDone(); }

void BaseAssetBundleDownloadOperation::Finish() {
    if (Update()) throw std::logic_error("Can't finish download operation that is in progress");
    std::optional<std::string> bytes = std::move(cached_);
    if (!bytes && request_ && request_->Succeeded()) bytes = request_->Body();
    request_.reset();
    // A moved-from optional still holds a value, so it has to be cleared explicitly.
    cached_.reset();
    if (!bytes) {
        Engine::Log::Warning("Failed to download asset bundle from " + url_);
        OnFailed();
        return;
    }
    // Bytes that arrive but don't read as a bundle still go to OnDownloaded, with nullptr;
    // OnFailed is for having no bytes at all.
    std::shared_ptr<Engine::AssetBundle> bundle = content_.Bundles().LoadFromMemory(*bytes, url_);
    OnDownloaded(std::move(bundle), *bytes);
}

}  // namespace Quenby::Core
