#pragma once
// The bundle loader over the files below "<streaming assets>/AssetBundles/<platform folder>".

#include "game/shell/bundleloader/BaseAssetLoaderService.h"

namespace Engine {
class Content;
}

namespace Quenby::Core::Services {

class LocalAssetLoaderService final : public BaseAssetLoaderService {
public:
    explicit LocalAssetLoaderService(Engine::Content& content);

protected:
    std::unique_ptr<IAssetLoaderFactory> CreateAssetLoaderFactory() override;

private:
    Engine::Content& content_;
};

}  // namespace Quenby::Core::Services
