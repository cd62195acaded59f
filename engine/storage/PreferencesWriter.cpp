/*
 * Runs one thread that takes the newest queued text from a single slot and writes it to disk,
 * keeping the previous good text as a backup. Queue fills the slot and wakes the thread; Run
 * empties it, writes without the lock and then publishes the outcome. The mutex guards the slot,
 * the flags and the outcome, while lastGood_ belongs to the thread alone.
 */
#include "engine/storage/PreferencesWriter.h"

#include "engine/storage/AtomicFile.h"

namespace Engine {

PreferencesWriter::PreferencesWriter(std::filesystem::path file, std::string lastGood)
    : file_(std::move(file)), backup_(BackupOf(file_)), lastGood_(std::move(lastGood)), thread_([this] { Run(); }) {}

PreferencesWriter::~PreferencesWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::filesystem::path PreferencesWriter::BackupOf(const std::filesystem::path& file) {
    std::filesystem::path b = file;
    b += ".bak";
    return b;
}

void PreferencesWriter::Queue(std::uint64_t snapshot, std::string& text) {
    {
        std::lock_guard lock(mutex_);
        // A text still waiting is swapped out and dropped: if 8 arrives while 7 waits, 7 is never
        // written.
        pending_.swap(text);
        pendingSnapshot_ = snapshot;
        hasPending_ = true;
    }
    text.clear();
    wake_.notify_one();
}

void PreferencesWriter::Wait() {
    std::unique_lock lock(mutex_);
    // Both flags are needed, because the slot is already empty while its text is being written.
    idle_.wait(lock, [this] { return !hasPending_ && !busy_; });
}

PreferencesWriter::Outcome PreferencesWriter::Last() const {
    std::lock_guard lock(mutex_);
    return last_;
}

void PreferencesWriter::Run() {
    std::string working;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return hasPending_ || stop_; });
        // Stopping still writes what was queued: the owner's last flush must reach the disk.
        if (!hasPending_) break;
        working.swap(pending_);
        const std::uint64_t snapshot = pendingSnapshot_;
        hasPending_ = false;
        busy_ = true;
        // Released during disk work so that Queue does not wait for it.
        lock.unlock();
        Outcome outcome = WriteOne(snapshot, working);
        lock.lock();
        last_ = std::move(outcome);
        busy_ = false;
        // Stored after last_, so whoever sees this number finds that outcome, or a newer one, in
        // Last.
        finished_.store(snapshot, std::memory_order_release);
        // The written text's buffer goes back as the next spare.
        if (!hasPending_) pending_.swap(working);
        idle_.notify_all();
    }
}

// Text equal to lastGood_ makes no backup, which would only duplicate the main file. After a
// failed write lastGood_ keeps the older text.
PreferencesWriter::Outcome PreferencesWriter::WriteOne(std::uint64_t snapshot, const std::string& text) {
    Outcome out;
    out.snapshot = snapshot;
    // The backup first: if the new file is torn or lost, the previous generation is whole there.
    if (!lastGood_.empty() && lastGood_ != text) {
        std::string error = AtomicFile::TryWrite(backup_, lastGood_);
        if (!error.empty()) out.warning = "backup not kept: " + error;
    }
    out.error = AtomicFile::TryWrite(file_, text);
    out.ok = out.error.empty();
    if (out.ok) lastGood_ = text;
    return out;
}

}  // namespace Engine
