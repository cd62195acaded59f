/*
 * Ends a file load by taking the bundle and releasing the request before OnFinished runs. A null
 * request counts as finished without a bundle.
 */
#include "game/shell/bundleloader/BaseAssetBundleLoadOperation.h"

#include <stdexcept>

namespace Quenby::Core {

void BaseAssetBundleLoadOperation::Finish() {
    if (Update()) throw std::logic_error("Can't finish load operation that is in progress");
    std::shared_ptr<Engine::AssetBundle> bundle = request_ ? request_->Bundle() : nullptr;
    request_.reset();
    OnFinished(std::move(bundle));
}

}  // namespace Quenby::Core
