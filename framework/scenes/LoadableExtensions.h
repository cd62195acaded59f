#pragma once
// Turns an engine operation with a completion callback into a loadable, for
// the next transition to wait for (LoadForNextScene).

#include <memory>

#include "framework/scenes/LoadableAsyncOperation.h"

namespace Brenk {

class LoadableExtensions {
public:
    // Done already: `callback` at once and an empty, disposed loadable. Null callback:
    // ArgumentNullException("callback").
    static std::shared_ptr<LoadableAsyncOperation> OnComplete(const std::shared_ptr<Engine::AsyncOperation>& operation,
                                                              LoadableAsyncOperation::Callback callback);
};

}  // namespace Brenk
