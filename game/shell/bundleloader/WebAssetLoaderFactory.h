/*
 * Supplies a loader service with operations that download bundles through the web client.
 */
#pragma once
// Bundles from a web server: "<base address>/<bundle name>", each bundle at
// its version hash.

#include <memory>
#include <string>

#include "game/shell/bundleloader/IAssetLoaderFactory.h"

namespace Engine {
class Content;
class IWebClient;
}

namespace Quenby::Core::Services {

class BaseAssetLoaderService;

class WebAssetLoaderFactory final : public IAssetLoaderFactory {
public:
    // Service, content and web client are kept as references and must outlive the factory.
    WebAssetLoaderFactory(BaseAssetLoaderService& service, std::string baseUrl, Engine::Content& content, Engine::IWebClient& web)
        : service_(service), baseUrl_(std::move(baseUrl)), content_(content), web_(web) {}
    std::unique_ptr<ILoadingOperation> LoadAssetBundleManifest(const std::string& assetBundleName) override;
    // The hash goes to the operation and not into the address, so versions of a bundle share one
    // address.
    std::unique_ptr<ILoadingOperation> LoadAssetBundle(const std::string& assetBundleName, const Engine::Hash128& hash) override;

private:
    // Joins the parts unchanged: B and x/y give B/x/y, but B/ would give B//x/y, so pass the base
    // without a trailing slash.
    std::string Url(const std::string& assetBundleName) const { return baseUrl_ + "/" + assetBundleName; }

    BaseAssetLoaderService& service_;
    std::string baseUrl_;
    Engine::Content& content_;
    Engine::IWebClient& web_;
};

}  // namespace Quenby::Core::Services
