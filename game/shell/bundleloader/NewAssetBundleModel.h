#pragma once
// A bundle of the game's reduced loader. Unlike the base model it asks its
// owner to load a dependency it finds missing, offers its engine bundle, and
// on unload only forgets it.

#include <memory>
#include <string>
#include <vector>

#include "game/shell/bundleloader/IAssetBundleModel.h"

namespace Engine {
class AssetBundle;
}

namespace QuenbyKids::Molari::Core::Services {
class AssetLoaderService;
}

namespace QuenbyKids::Molari::Core::Models {

class NewAssetBundleModel final : public Quenby::Core::Models::IAssetBundleModel {
public:
    NewAssetBundleModel(Services::AssetLoaderService& owner, std::string name, std::vector<std::string> dependencies);

    const std::string& Name() const { return _name; }
    const std::shared_ptr<Engine::AssetBundle>& Bundle() const { return _assetBundle; }
    // Itself and every direct dependency; the first missing dependency is asked for.
    bool IsLoaded();
    bool IsLoadedItself() const { return _assetBundle != nullptr; }
    void Unload() { _assetBundle.reset(); }
    void OnLoaded(std::shared_ptr<Engine::AssetBundle> bundle) { _assetBundle = std::move(bundle); }

    std::string GetScenePath(int index) override;
    void LoadAsset(const std::string& name, std::type_index type, AnyLoaded onLoaded) override;
    void LoadAllAssets(std::type_index type, AllLoaded onLoaded) override;
    using IAssetBundleModel::LoadAllAssets;
    using IAssetBundleModel::LoadAsset;

private:
    void RequireLoaded();

    Services::AssetLoaderService& _owner;
    std::vector<std::string> _dependencies;
    std::string _name;
    std::shared_ptr<Engine::AssetBundle> _assetBundle;
};

}  // namespace QuenbyKids::Molari::Core::Models
