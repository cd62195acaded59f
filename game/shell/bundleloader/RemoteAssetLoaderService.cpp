/*
 * Sets up the shared loader for bundles on a web server, passing the base address on to the
 * factory it creates.
 */
#include "game/shell/bundleloader/RemoteAssetLoaderService.h"

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/shell/Utility.h"
#include "game/shell/bundleloader/WebAssetLoaderFactory.h"

namespace Quenby::Core::Services {

RemoteAssetLoaderService::RemoteAssetLoaderService(std::string baseUrl, Engine::Content& content, Engine::IWebClient& web)
    : BaseAssetLoaderService(Utility::GetPlatformForAssetBundles(content.GetWorld().GetApplication().Platform()),
                             &content.Bundles()),
      _baseUrl(std::move(baseUrl)),
      content_(content),
      web_(web) {}

std::unique_ptr<IAssetLoaderFactory> RemoteAssetLoaderService::CreateAssetLoaderFactory() {
    // The platform folder is not added to the address: with address U and folder P the manifest
    // comes from U/P and bundle x from U/x.
    return std::make_unique<WebAssetLoaderFactory>(*this, _baseUrl, content_, web_);
}

}  // namespace Quenby::Core::Services
