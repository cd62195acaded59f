#pragma once
// Progress of an asynchronous bundle load (BundleStore::LoadFromFileAsync /
// LoadFromMemoryAsync). The file is read and checked whole on the store's
// worker thread; the bundle is made on the main thread when a frame starts,
// never in the frame the load was asked in. Progress runs 0 to 0.9 while the
// bytes come in and are checked, then 1 once the load is done; Completed is
// raised once, at that moment. A failed load is done with no bundle.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"

namespace Engine {

class AssetBundle;

class BundleLoadOperation {
public:
    explicit BundleLoadOperation(std::string source) : source_(std::move(source)) {}

    float Progress() const { return done_ ? 1.0f : 0.9f * readProgress_.load(std::memory_order_relaxed); }
    bool IsDone() const { return done_; }
    // The bundle; nullptr while loading and after a failed or cancelled load.
    const std::shared_ptr<AssetBundle>& Bundle() const { return bundle_; }
    // The file or address the bytes come from, as messages name it.
    const std::string& Source() const { return source_; }

    // The result is not wanted: the read stops at its next chunk and no bundle is made.
    // The operation still ends (done, no bundle) with the next frame.
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    // Calls `fn` once, when the load is done; at once when it is done already.
    void OnCompleted(std::function<void(BundleLoadOperation&)> fn) {
        if (done_)
            fn(*this);
        else
            completed_.Connect(std::move(fn));
    }

    // ---- Written by the store's worker: the share of the bytes read so far (0..1).
    void SetReadProgress(float share) { readProgress_.store(share, std::memory_order_relaxed); }

private:
    friend class BundleStore;
    Event<BundleLoadOperation&> completed_;
    std::string source_;
    std::shared_ptr<AssetBundle> bundle_;
    std::atomic<float> readProgress_{0.0f};
    std::atomic<bool> cancelled_{false};
    bool done_ = false;
};

}  // namespace Engine
