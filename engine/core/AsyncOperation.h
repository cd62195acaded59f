#pragma once
// Progress of an asynchronous scene load or unload. A load whose activation is
// held stops at progress 0.9 until activation is allowed, then completes in a
// later frame (progress 1, done, Completed raised once).

#include <functional>
#include <string>

#include "engine/base/Event.h"

namespace Engine {

class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // The scene this operation loads or unloads.
    const std::string& SceneName() const { return sceneName_; }

    // Calls `fn` once, when the operation is done; at once when it is done already.
    void OnCompleted(std::function<void(AsyncOperation&)> fn) {
        if (done_)
            fn(*this);
        else
            completed_.Connect(std::move(fn));
    }

private:
    friend class SceneManager;
    Event<AsyncOperation&> completed_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    std::string sceneName_;
};

}  // namespace Engine
