/*
 * Loads bundles directly or in the background and keeps those in memory in `loaded_`, which Find
 * searches by name. A background load joins `inFlight_` before its work goes to the worker.
 * CompleteFinished later pairs the worker's next result with the front of that queue, so results
 * must come in the order of submission. Complete then makes the bundle and tells the handlers.
 */
#include "engine/content/BundleStore.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Engine {

BundleStore::~BundleStore() {
    // The worker stops first; loads it had are done with no bundle, and nobody is called.
    worker_.reset();
    // Callers may still hold these operations; unmarked, they would look in flight for ever.
    for (auto& load : inFlight_) load.op->done_ = true;
    inFlight_.clear();
    UnloadAll(true);
}

// Made on first use. CompleteFinished asks for it only while a load is in flight, so a store
// without background loads starts no worker.
BundleLoadWorker& BundleStore::Worker() {
    if (!worker_) worker_ = std::make_unique<BundleLoadWorker>(reader_);
    return *worker_;
}

std::shared_ptr<BundleLoadOperation> BundleStore::StartAsync(std::string source, SameName sameName) {
    auto op = std::make_shared<BundleLoadOperation>(std::move(source));
    inFlight_.push_back({op, sameName, WorldNow(), std::chrono::steady_clock::now()});
    return op;
}

std::shared_ptr<BundleLoadOperation> BundleStore::LoadFromFileAsync(const std::filesystem::path& file, SameName sameName) {
    auto op = StartAsync(file.string(), sameName);
    Worker().SubmitFile(op, file);
    return op;
}

std::shared_ptr<BundleLoadOperation> BundleStore::LoadFromMemoryAsync(std::string bytes, std::string_view source,
                                                                      SameName sameName) {
    auto op = StartAsync(std::string(source), sameName);
    Worker().SubmitBytes(op, std::move(bytes));
    return op;
}

void BundleStore::CompleteFinished() {
    while (!inFlight_.empty()) {
        InFlight& front = inFlight_.front();
        const auto wallNow = std::chrono::steady_clock::now();
        const double wallPassed = std::chrono::duration<double>(wallNow - front.wallStart).count();
        // World time passed minus wall time passed, capped. With 0.3 s of World time and 0.1 s of
        // wall time it waits up to 0.2 s; with 2.0 s and 0.1 s the 1.9 s becomes 0.5 s. Without a
        // World clock the result is never above zero, so the deadline is now.
        const double allowed = std::min(WorldNow() - front.worldStart - wallPassed, kMaxFrameWait);
        const auto deadline =
            allowed > 0.0 ? wallNow + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(allowed))
                          : wallNow;
        auto finished = Worker().TakeNext(deadline);
        // An unfinished front load ends the pass, and later loads keep their turn behind it.
        if (!finished) return;
        // Taken off the queue before Complete, because a completion handler may start another load
        // and change `inFlight_`.
        InFlight load = std::move(inFlight_.front());
        inFlight_.pop_front();
        Complete(load, *finished);
    }
}

void BundleStore::Complete(InFlight& load, BundleLoadWorker::Finished& finished) {
    BundleLoadOperation& op = *load.op;
    if (op.Cancelled()) {
        // Not wanted any more: nothing is made, not even from good bytes.
    } else if (!finished.file) {
        Log::Error(fmt::format("AssetBundle: '{}': {}", op.Source(), finished.error));
    } else if (auto same = Find(finished.file->Name()); same && load.sameName == SameName::Refuse) {
        Log::Error(fmt::format("AssetBundle: '{}': a bundle named '{}' is already loaded", op.Source(),
                               finished.file->Name()));
    } else {
        // The old bundle leaves `loaded_` before the new one enters, so Find never has two of one
        // name to choose from.
        if (same) Unload(*same, false);
        op.bundle_ = std::make_shared<AssetBundle>(std::move(*finished.file), decoder_, assets_);
        loaded_.push_back(op.bundle_);
    }
    // Set on every path, failed and cancelled too, and before the handlers run, so they see a
    // finished operation.
    op.done_ = true;
    // A throwing handler is logged here, so it cannot stop CompleteFinished from ending the
    // remaining loads.
    try {
        op.completed_.Invoke(op);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("AssetBundle: '{}': a completion handler failed: {}", op.Source(), e.what()));
    } catch (...) {
        Log::Error(fmt::format("AssetBundle: '{}': a completion handler failed", op.Source()));
    }
    op.completed_.DisconnectAll();
}

std::shared_ptr<AssetBundle> BundleStore::LoadFromFile(const std::filesystem::path& file) {
    auto bytes = AtomicFile::Read(file);
    if (!bytes) {
        Log::Error(fmt::format("AssetBundle: cannot read '{}'", file.string()));
        return nullptr;
    }
    return LoadFromMemory(std::move(*bytes), file.string());
}

std::shared_ptr<AssetBundle> BundleStore::LoadFromMemory(std::string bytes, std::string_view source) {
    std::string error;
    auto file = BundleFile::Read(std::move(bytes), error);
    if (!file) {
        Log::Error(fmt::format("AssetBundle: '{}': {}", source, error));
        return nullptr;
    }
    // The name comes from the bundle's own data, so a clash shows only after the bytes are read.
    if (Find(file->Name()) != nullptr) {
        Log::Error(fmt::format("AssetBundle: '{}': a bundle named '{}' is already loaded", source, file->Name()));
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>(std::move(*file), decoder_, assets_);
    loaded_.push_back(bundle);
    return bundle;
}

void BundleStore::Unload(AssetBundle& bundle, bool unloadAllLoadedObjects) {
    // Matched by address, not by name; a bundle this store does not hold is left untouched.
    const auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& b) { return b.get() == &bundle; });
    if (it == loaded_.end()) return;
    auto keep = *it;  // alive until the unload is done
    loaded_.erase(it);
    keep->Unload(unloadAllLoadedObjects);
}

void BundleStore::UnloadAll(bool unloadAllLoadedObjects) {
    // The list is emptied first, so the loop does not depend on `loaded_` while the bundles
    // unload.
    auto all = std::move(loaded_);
    loaded_.clear();
    for (auto& b : all) b->Unload(unloadAllLoadedObjects);
}

std::shared_ptr<AssetBundle> BundleStore::Find(std::string_view name) const {
    for (const auto& b : loaded_)
        if (b->Name() == name) return b;
    return nullptr;
}

}  // namespace Engine
