/*
 * Passes the result of a finished file load to the service under the stored name.
 */
#include "game/shell/bundleloader/AssetBundleLoadOperation.h"

#include "game/shell/bundleloader/BaseAssetLoaderService.h"

namespace Quenby::Core {

void AssetBundleLoadOperation::OnFinished(std::shared_ptr<Engine::AssetBundle> bundle) {
    owner_.OnAssetBundleLoaded(name_, std::move(bundle));
}

}  // namespace Quenby::Core
