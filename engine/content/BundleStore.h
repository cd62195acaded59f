#pragma once
// The bundles in memory, by name. A bundle is loaded from a file or from bytes
// (a download), checked whole before anything is read from it; a bad file is a
// logged error and nullptr. One bundle of a name is loaded at a time.
// Asynchronous loads read and check the bytes on a worker thread and make the
// bundle on the main thread in CompleteFinished (the Content calls it as each
// frame starts); a bad file ends its load with no bundle and a logged error.

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "engine/content/BundleLoadOperation.h"
#include "engine/content/BundleLoadWorker.h"

namespace Engine {

class BundleStore {
public:
    // What to do when a bundle of the same name is in memory as a load ends.
    enum class SameName { Refuse, Replace };
    // The World's real time in seconds (see CompleteFinished); none: loads end when the worker is done.
    using Clock = std::function<double()>;

    BundleStore(const AssetDecoder& decoder, AssetResolver& assets, Clock worldClock = {})
        : decoder_(decoder), assets_(assets), worldClock_(std::move(worldClock)) {}
    ~BundleStore();
    BundleStore(const BundleStore&) = delete;
    BundleStore& operator=(const BundleStore&) = delete;

    // ---- Load / Unload
    [[nodiscard]] std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file);
    // `source` names the bytes in messages (an address or a file name).
    [[nodiscard]] std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string_view source);
    // Read and checked on the worker; with Replace the bundle of the same name in memory
    // is unloaded (its objects kept) just before the new one is made.
    [[nodiscard]] std::shared_ptr<BundleLoadOperation> LoadFromFileAsync(const std::filesystem::path& file,
                                                                         SameName sameName = SameName::Refuse);
    [[nodiscard]] std::shared_ptr<BundleLoadOperation> LoadFromMemoryAsync(std::string bytes, std::string_view source,
                                                                           SameName sameName = SameName::Refuse);
    // Ends, in the order asked, the loads the worker is done with (main thread). The World's
    // clock never runs ahead of the worker: when the World's time since a load was asked is
    // longer than the wall-clock time, it waits for that load up to the difference (at most
    // kMaxFrameWait), so a headless run stepping time faster than the wall clock sees a load
    // take the frames its World time gives it. A live game, whose clock follows the wall's,
    // does not wait.
    void CompleteFinished();
    std::size_t LoadsInFlight() const { return inFlight_.size(); }
    // The worker's file reader; only before the first asynchronous load (tests hold a read in flight).
    void SetFileReader(BundleLoadWorker::Reader reader) { reader_ = std::move(reader); }
    static constexpr double kMaxFrameWait = 0.5;

    // Drops the bundle: it stops answering and its name is free again.
    void Unload(AssetBundle& bundle, bool unloadAllLoadedObjects);
    void UnloadAll(bool unloadAllLoadedObjects);

    // ---- Loaded bundles
    std::shared_ptr<AssetBundle> Find(std::string_view name) const;
    const std::vector<std::shared_ptr<AssetBundle>>& Loaded() const { return loaded_; }

private:
    struct InFlight {
        std::shared_ptr<BundleLoadOperation> op;
        SameName sameName;
        double worldStart;
        std::chrono::steady_clock::time_point wallStart;
    };
    std::shared_ptr<BundleLoadOperation> StartAsync(std::string source, SameName sameName);
    BundleLoadWorker& Worker();
    void Complete(InFlight& load, BundleLoadWorker::Finished& finished);
    double WorldNow() const { return worldClock_ ? worldClock_() : 0.0; }

    const AssetDecoder& decoder_;
    AssetResolver& assets_;
    Clock worldClock_;
    std::vector<std::shared_ptr<AssetBundle>> loaded_;
    std::deque<InFlight> inFlight_;
    BundleLoadWorker::Reader reader_ = BundleLoadWorker::ReadFileInChunks;
    std::unique_ptr<BundleLoadWorker> worker_;  // last: stopped before the rest goes
};

}  // namespace Engine
