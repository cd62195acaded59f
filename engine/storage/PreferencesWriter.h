#pragma once
// The preferences store's background writer: one thread that writes snapshots of
// the store's file in the order they were queued. A snapshot queued while an
// earlier one still waits replaces it (only the newest state matters); one being
// written is finished first. Before each write, the last file that read back
// whole is kept as "<file>.bak", with the same temporary-sync-rename-sync care.
// Queue, Wait and the outcome are called from the owner's thread only; nothing
// here logs (the owner logs outcomes on its own thread).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {

class PreferencesWriter {
public:
    struct Outcome {
        std::uint64_t snapshot = 0;  // 0: nothing written yet
        bool ok = true;              // the main file holds the snapshot, durably
        std::string error;           // why not, when !ok
        std::string warning;         // the backup could not be written (the main file may still be fine)
    };

    // `lastGood`: the bytes of the current file when it read back whole, else empty
    // (then the first write keeps no backup, and an existing one stays as it is).
    PreferencesWriter(std::filesystem::path file, std::string lastGood);
    // Finishes the snapshot being written and the one waiting, then stops.
    ~PreferencesWriter();
    PreferencesWriter(const PreferencesWriter&) = delete;
    PreferencesWriter& operator=(const PreferencesWriter&) = delete;

    // Hands `text` to the writer as snapshot `snapshot` (numbers rise); `text` gets back a
    // spare buffer, so a steady run of flushes reuses the same few strings.
    void Queue(std::uint64_t snapshot, std::string& text);
    // Blocks until nothing is waiting or being written.
    void Wait();
    // The number of the last snapshot whose write ended (well or not); lock-free.
    std::uint64_t Finished() const { return finished_.load(std::memory_order_acquire); }
    // The outcome of that write.
    Outcome Last() const;

    static std::filesystem::path BackupOf(const std::filesystem::path& file);

private:
    void Run();
    Outcome WriteOne(std::uint64_t snapshot, const std::string& text);

    const std::filesystem::path file_;
    const std::filesystem::path backup_;
    std::string lastGood_;  // writer thread only, after construction

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::string pending_;
    std::uint64_t pendingSnapshot_ = 0;
    bool hasPending_ = false;
    bool busy_ = false;
    bool stop_ = false;
    Outcome last_;
    std::atomic<std::uint64_t> finished_{0};
    std::thread thread_;  // last: starts after everything above exists
};

}  // namespace Engine
