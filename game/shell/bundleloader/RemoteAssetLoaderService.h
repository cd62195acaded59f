/*
 * Connects the shared loader to a factory of download operations.
 */
#pragma once
// The bundle loader over a web server's base address.

#include <string>

#include "game/shell/bundleloader/BaseAssetLoaderService.h"

namespace Engine {
class Content;
class IWebClient;
}

namespace Quenby::Core::Services {

class RemoteAssetLoaderService final : public BaseAssetLoaderService {
public:
    RemoteAssetLoaderService(std::string baseUrl, Engine::Content& content, Engine::IWebClient& web);

protected:
    std::unique_ptr<IAssetLoaderFactory> CreateAssetLoaderFactory() override;

private:
    std::string _baseUrl;
    // Content and web client are held by reference here and in the factory, so both must outlive
    // the service.
    Engine::Content& content_;
    Engine::IWebClient& web_;
};

}  // namespace Quenby::Core::Services
