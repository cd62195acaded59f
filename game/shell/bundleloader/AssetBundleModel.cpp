/*
 * Answers questions about a bundle together with everything it depends on, and queues asset loads
 * on the service. Dependencies are held by name and looked up through the service on each walk, so
 * a name the service doesn't know throws from there. The asset calls check the whole tree first.
 */
#include "game/shell/bundleloader/AssetBundleModel.h"

#include <algorithm>

#include "engine/content/AssetBundle.h"
#include "engine/content/SceneData.h"
#include "game/shell/bundleloader/BaseAssetLoaderService.h"
#include "game/shell/bundleloader/LoadAllAssetsOperation.h"
#include "game/shell/bundleloader/LoadAssetOperation.h"
#include "game/state/QuenbyException.h"

namespace Quenby::Core::Models {

AssetBundleModel::AssetBundleModel(Services::BaseAssetLoaderService& owner, std::string name,
                                   std::vector<std::string> dependencies)
    : _baseAssetLoaderService(owner), _dependencies(std::move(dependencies)), _name(std::move(name)) {}

// Whether `test` holds for this bundle or any bundle below it; a manifest with a cycle is cut
// where it comes round again.
template <class Test>
bool AssetBundleModel::AnyInTree(Test test, std::vector<const AssetBundleModel*>& seen) const {
    // `seen` is shared by the whole walk, so a bundle reached by two paths is tested once. With A
    // needing B and B needing A, the second visit to A returns false and the walk ends.
    if (std::find(seen.begin(), seen.end(), this) != seen.end()) return false;
    seen.push_back(this);
    if (test(*this)) return true;
    for (const std::string& dependency : _dependencies)
        if (_baseAssetLoaderService.GetAssetBundle(dependency).AnyInTree(test, seen)) return true;
    return false;
}

bool AssetBundleModel::IsLoaded() const {
    std::vector<const AssetBundleModel*> seen;
    // Asks whether anything in the tree is missing, which lets the walk stop at the first gap:
    // with A here and its dependency B not, the test holds at B and A isn't loaded.
    return !AnyInTree([](const AssetBundleModel& m) { return !m.IsLoadedItself(); }, seen);
}

bool AssetBundleModel::HasFailed() const {
    std::vector<const AssetBundleModel*> seen;
    return AnyInTree([](const AssetBundleModel& m) { return m._failed; }, seen);
}

void AssetBundleModel::Unload() {
    // The engine bundle is unloaded while this model still holds it, then the reference is
    // dropped. Dependencies are left alone.
    if (_assetBundle) _baseAssetLoaderService.UnloadEngineBundle(*_assetBundle);
    _assetBundle.reset();
}

void AssetBundleModel::OnLoaded(std::shared_ptr<Engine::AssetBundle> bundle) {
    _assetBundle = std::move(bundle);
    // Tests the member because the parameter has been moved from.
    _failed = _assetBundle == nullptr;
}

void AssetBundleModel::RequireLoaded() const {
    if (!IsLoaded()) throw LoadingException("Asset bundle \"" + _name + "\" isn't loaded yet");
}

std::string AssetBundleModel::GetScenePath(int index) {
    RequireLoaded();
    const auto scenes = _assetBundle->LoadAllAssets<Engine::SceneData>();
    // The negative check comes before the cast, which would turn -1 into a huge number. With two
    // scenes, 0 and 1 are valid and 2 gives an empty path.
    if (index < 0 || static_cast<std::size_t>(index) >= scenes.size()) return {};
    return scenes[static_cast<std::size_t>(index)]->Name();
}

void AssetBundleModel::LoadAsset(const std::string& name, std::type_index type, AnyLoaded onLoaded) {
    RequireLoaded();
    // The operation shares ownership of the bundle and is only queued here; it finishes in a
    // service update.
    _baseAssetLoaderService.AddLoadingOperation(
        std::make_unique<LoadAssetOperation>(_assetBundle, name, type, std::move(onLoaded)));
}

void AssetBundleModel::LoadAllAssets(std::type_index type, AllLoaded onLoaded) {
    RequireLoaded();
    _baseAssetLoaderService.AddLoadingOperation(std::make_unique<LoadAllAssetsOperation>(_assetBundle, type, std::move(onLoaded)));
}

}  // namespace Quenby::Core::Models
