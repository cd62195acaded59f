/*
 * Wraps a shared engine operation so the scene loader can wait for it, polling it once per frame.
 * Disposing ends the wait but leaves the operation and its registered callbacks alone. The
 * destructor takes the loadable out of the loader's queue, which may hold it by plain pointer.
 */
#include "framework/scenes/LoadableAsyncOperation.h"

#include <cstdint>
#include <functional>

#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/ArgumentException.h"

namespace Brenk {

LoadableAsyncOperation::LoadableAsyncOperation(std::shared_ptr<Engine::AsyncOperation> operation)
    : operation_(std::move(operation)) {
    if (!operation_) {
        disposed_ = true;
        return;
    }
    hashCode_ = std::to_string(std::hash<const Engine::AsyncOperation*>{}(operation_.get()));
}

LoadableAsyncOperation::~LoadableAsyncOperation() { SceneManagement::SceneLoaderBase::ForgetLoadable(this); }

bool LoadableAsyncOperation::isDone() const { return disposed_ || !operation_ || operation_->IsDone(); }

float LoadableAsyncOperation::progress() const { return operation_ ? operation_->Progress() : 1.0f; }

Engine::Routine LoadableAsyncOperation::GetEnumerator() {
    while (!isDone()) co_await Engine::NextFrame{};
}

LoadableAsyncOperation& LoadableAsyncOperation::OnComplete(Callback onComplete) {
    if (!onComplete) throw ArgumentNullException("onComplete");
    if (disposed_ || !operation_) {
        // A disposed loadable hands over its operation even if that is still running; without an
        // operation there is nothing to pass, so the callback is not called.
        if (operation_) onComplete(*operation_);
        return *this;
    }
    // The operation keeps the callback; it holds the operation, not this loadable.
    operation_->OnCompleted(std::move(onComplete));
    return *this;
}

LoadableAsyncOperation& LoadableAsyncOperation::LoadForNextScene() {
    // The lock fails when no shared_ptr owns this object; the caller must then keep it alive.
    if (auto self = weak_from_this().lock())
        SceneManagement::SceneLoaderBase::AddLoadable(std::shared_ptr<ILoadable>(std::move(self)));
    else
        SceneManagement::SceneLoaderBase::AddLoadable(this);
    return *this;
}

}  // namespace Brenk
