/*
 * Runs the callback at once for a finished operation, or leaves it to a new loadable.
 */
#include "framework/scenes/LoadableExtensions.h"

#include "framework/services/ArgumentException.h"

namespace Brenk {

std::shared_ptr<LoadableAsyncOperation> LoadableExtensions::OnComplete(
    const std::shared_ptr<Engine::AsyncOperation>& operation, LoadableAsyncOperation::Callback callback) {
    if (!callback) throw ArgumentNullException("callback");
    if (operation && operation->IsDone()) {
        callback(*operation);
        return std::make_shared<LoadableAsyncOperation>(nullptr);
    }
    // A null operation also comes here: the loadable starts disposed and the callback is not
    // called.
    auto loadable = std::make_shared<LoadableAsyncOperation>(operation);
    loadable->OnComplete(std::move(callback));
    return loadable;
}

}  // namespace Brenk
