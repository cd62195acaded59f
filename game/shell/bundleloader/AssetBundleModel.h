#pragma once
// A bundle of the base loader: its direct dependencies from the manifest and
// the engine bundle once it has arrived. Loaded means itself and every
// dependency, recursively. A load that ended without a bundle marks it failed
// until it is asked for again.

#include <memory>
#include <string>
#include <vector>

#include "game/shell/bundleloader/IAssetBundleModel.h"

namespace Engine {
class AssetBundle;
}

namespace Quenby::Core::Services {
class BaseAssetLoaderService;
}

namespace Quenby::Core::Models {

class AssetBundleModel final : public IAssetBundleModel {
public:
    AssetBundleModel(Services::BaseAssetLoaderService& owner, std::string name, std::vector<std::string> dependencies);

    const std::string& Name() const { return _name; }
    const std::vector<std::string>& Dependencies() const { return _dependencies; }
    bool IsLoaded() const;
    bool IsLoadedItself() const { return _assetBundle != nullptr; }
    // Its own last load, or a dependency's, ended without a bundle.
    bool HasFailed() const;
    void Unload();
    // The arrival of a load: the bundle, or nullptr when it failed.
    void OnLoaded(std::shared_ptr<Engine::AssetBundle> bundle);
    void OnLoadStarted() { _failed = false; }

    std::string GetScenePath(int index) override;
    void LoadAsset(const std::string& name, std::type_index type, AnyLoaded onLoaded) override;
    void LoadAllAssets(std::type_index type, AllLoaded onLoaded) override;
    using IAssetBundleModel::LoadAllAssets;
    using IAssetBundleModel::LoadAsset;

private:
    template <class Test>
    bool AnyInTree(Test test, std::vector<const AssetBundleModel*>& seen) const;
    void RequireLoaded() const;

    Services::BaseAssetLoaderService& _baseAssetLoaderService;
    std::vector<std::string> _dependencies;
    std::string _name;
    std::shared_ptr<Engine::AssetBundle> _assetBundle;
    bool _failed = false;
};

}  // namespace Quenby::Core::Models
