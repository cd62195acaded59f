#pragma once
// An engine operation (a scene load) as a loadable: done when the operation
// is or when disposed; no byte count. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "framework/scenes/ILoadable.h"

namespace Brenk {

class LoadableAsyncOperation final : public ILoadable, public std::enable_shared_from_this<LoadableAsyncOperation> {
public:
    using Callback = std::function<void(Engine::AsyncOperation&)>;

    // A null operation gives a disposed loadable with an empty identifier.
    explicit LoadableAsyncOperation(std::shared_ptr<Engine::AsyncOperation> operation);
    ~LoadableAsyncOperation() override;
    LoadableAsyncOperation(const LoadableAsyncOperation&) = delete;
    LoadableAsyncOperation& operator=(const LoadableAsyncOperation&) = delete;

    std::string identifier() const override { return hashCode_; }
    bool isDone() const override;
    float progress() const override;
    std::string GetProgressBytesString() const override { return {}; }
    // Goes on while neither disposed nor done.
    Engine::Routine GetEnumerator() override;
    void Dispose() override { disposed_ = true; }

    // Calls `onComplete` at once when disposed, else when the operation completes.
    // Null: ArgumentNullException("onComplete").
    LoadableAsyncOperation& OnComplete(Callback onComplete);
    // Queued for the next transition; one held by a shared_ptr is kept alive by the queue.
    LoadableAsyncOperation& LoadForNextScene();

    const std::string& hashCode() const { return hashCode_; }
    bool disposed() const { return disposed_; }

private:
    std::shared_ptr<Engine::AsyncOperation> operation_;
    std::string hashCode_;
    bool disposed_ = false;
};

}  // namespace Brenk
