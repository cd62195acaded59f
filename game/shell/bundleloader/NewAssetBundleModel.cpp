/*
 * Guards access to one bundle: RequireLoaded throws unless the bundle and its direct dependencies
 * are there. Asset loads then become operations in the owner's queue, while a scene name is
 * returned at once. The check is more than a query, since it can start a dependency's load.
 */
#include "game/shell/bundleloader/NewAssetBundleModel.h"

#include "engine/content/AssetBundle.h"
#include "engine/content/SceneData.h"
#include "game/shell/bundleloader/AssetLoaderService.h"
#include "game/shell/bundleloader/LoadAllAssetsOperation.h"
#include "game/shell/bundleloader/LoadAssetOperation.h"
#include "game/state/QuenbyException.h"

namespace QuenbyKids::Molari::Core::Models {

NewAssetBundleModel::NewAssetBundleModel(Services::AssetLoaderService& owner, std::string name,
                                         std::vector<std::string> dependencies)
    : _owner(owner), _dependencies(std::move(dependencies)), _name(std::move(name)) {}

bool NewAssetBundleModel::IsLoaded() {
    if (!IsLoadedItself()) return false;
    for (const std::string& dependency : _dependencies) {
        // Testing IsLoadedItself, not IsLoaded, keeps the check one level deep, so two bundles
        // that depend on each other cannot recurse.
        if (_owner.GetAssetBundle(dependency).IsLoadedItself()) continue;
        // With B and C both missing, this call asks for B alone; C is asked for by a later call,
        // once B is loaded.
        _owner.LoadAssetBundle(dependency);
        return false;
    }
    return true;
}

void NewAssetBundleModel::RequireLoaded() {
    if (!IsLoaded()) throw Quenby::LoadingException("Asset bundle \"" + _name + "\" isn't loaded yet");
}

std::string NewAssetBundleModel::GetScenePath(int index) {
    RequireLoaded();
    const auto scenes = _assetBundle->LoadAllAssets<Engine::SceneData>();
    // With two scenes, indexes 0 and 1 are valid; -1 and 2 give an empty name.
    if (index < 0 || static_cast<std::size_t>(index) >= scenes.size()) return {};
    return scenes[static_cast<std::size_t>(index)]->Name();
}

void NewAssetBundleModel::LoadAsset(const std::string& name, std::type_index type, AnyLoaded onLoaded) {
    RequireLoaded();
    // The operation gets its own shared pointer, so an Unload before it finishes resets only the
    // model's pointer.
    _owner.AddLoadingOperation(std::make_unique<Quenby::Core::LoadAssetOperation>(_assetBundle, name, type, std::move(onLoaded)));
}

void NewAssetBundleModel::LoadAllAssets(std::type_index type, AllLoaded onLoaded) {
    RequireLoaded();
    _owner.AddLoadingOperation(std::make_unique<Quenby::Core::LoadAllAssetsOperation>(_assetBundle, type, std::move(onLoaded)));
}

}  // namespace QuenbyKids::Molari::Core::Models
