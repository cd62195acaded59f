/*
 * Looks a bundle up in the cache while the operation is being built, and at the end reports the
 * outcome to the service under the bundle's name. A fresh download that reads as a bundle is
 * stored on the way.
 */
#include "game/shell/bundleloader/AssetBundleDownloadOperation.h"

#include "engine/content/BundleCache.h"
#include "engine/content/Content.h"
#include "game/shell/bundleloader/BaseAssetLoaderService.h"

namespace Quenby::Core {
namespace {

std::optional<std::string> Cached(Engine::Content& content, const std::string& name, const Engine::Hash128& hash) {
    // If the cache lists the version but Read yields nothing, the result is still empty and the
    // base class downloads it.
    return content.Cache().IsCached(name, hash) ? content.Cache().Read(name, hash) : std::nullopt;
}

}  // namespace

// The base is initialised before name_, so Cached reads bundleName before it is moved from.
AssetBundleDownloadOperation::AssetBundleDownloadOperation(Services::BaseAssetLoaderService& owner, Engine::Content& content,
                                                           Engine::IWebClient& web, std::string url, std::string bundleName,
                                                           const Engine::Hash128& hash)
    : BaseAssetBundleDownloadOperation(owner, content, web, std::move(url), Cached(content, bundleName, hash)),
      name_(std::move(bundleName)),
      hash_(hash) {}

void AssetBundleDownloadOperation::OnDownloaded(std::shared_ptr<Engine::AssetBundle> bundle, const std::string& bytes) {
    // Only bytes that read as a bundle are kept for that version.
    if (bundle && !fromCache_) (void)content_.Cache().Store(name_, hash_, bytes);  // a failed store is logged; the bundle is in memory
    owner_.OnAssetBundleLoaded(name_, std::move(bundle));
}

// Reporting nullptr takes the name out of the service's loading set, so it can be asked for again.
void AssetBundleDownloadOperation::OnFailed() { owner_.OnAssetBundleLoaded(name_, nullptr); }

}  // namespace Quenby::Core
