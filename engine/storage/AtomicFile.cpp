/*
 * Replaces whole files through a temporary sibling and reads regular files under a size cap.
 * TryWrite runs its steps in a fixed order (open, two half writes, data sync, rename, folder sync)
 * and asks a process-wide hook before each; Write only adds logging. ReadRegular checks the opened
 * descriptor and reads until end of file, and Read wraps it with a cap too large to matter.
 * Failures come back as text, or as a status with text.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/base/Log.h"

namespace Engine {
namespace {

using StepHook = std::function<AtomicFile::StepAction(const std::filesystem::path&, AtomicFile::Step)>;

// One hook for the whole process, built on first use. Writers call it without a lock, so set it
// only while no write is running.
StepHook& Hook() {
    static StepHook hook;
    return hook;
}

AtomicFile::StepAction Next(const std::filesystem::path& path, AtomicFile::Step step) {
    const StepHook& hook = Hook();
    return hook ? hook(path, step) : AtomicFile::StepAction::Go;
}

std::string Errno(int e) { return std::strerror(e); }

// Loops because write may take fewer bytes than asked, or be interrupted by a signal before taking
// any. A length of zero succeeds at once; on false, errno holds the reason.
bool WriteAll(int fd, const char* p, std::size_t left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Opens a temporary file no other writer can share: the pid tells processes apart,
// the number (tried upwards from a clock reading) writers within one process.
int OpenUniqueTemp(const std::filesystem::path& path, std::filesystem::path& tmp) {
    auto n = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt, ++n) {
        tmp = path;
        tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n);
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a name already taken is worth another number. Any other error, such as a missing
        // folder, would just repeat, so it goes back at once with errno set.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

void AtomicFile::SetStepHookForTests(StepHook hook) { Hook() = std::move(hook); }

std::string AtomicFile::TryWrite(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    // A failure to make the folder is not reported here; it surfaces when the temporary file
    // cannot be opened.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Each step asks the test hook first: Abandon stops there, Fail makes the step fail.
    auto fails = [&](Step step, bool& abandon) {
        const StepAction a = Next(path, step);
        abandon = a == StepAction::Abandon;
        // The error texts are built from errno, so an injected failure reads like a real one.
        if (a == StepAction::Fail) errno = EIO;
        return a != StepAction::Go;
    };
    bool abandon = false;
    std::filesystem::path tmp;
    const int fd = fails(Step::OpenTemp, abandon) ? -1 : OpenUniqueTemp(path, tmp);
    if (abandon) return "abandoned before opening the temporary file";
    if (fd < 0) return "cannot create a temporary file for " + path.string() + ": " + Errno(errno);

    // Two halves give the hook a point where the file is partly written: 5 bytes go as 2 then 3, a
    // single byte as 0 then 1.
    const std::size_t half = bytes.size() / 2;
    bool written = !fails(Step::WriteTemp, abandon) && WriteAll(fd, bytes.data(), half);
    written = written && !fails(Step::WriteTempHalf, abandon) && WriteAll(fd, bytes.data() + half, bytes.size() - half);
    written = written && !fails(Step::SyncTemp, abandon) && ::fdatasync(fd) == 0;
    // Saved now because close and remove may change errno before the message is built.
    const int writeErrno = errno;
    ::close(fd);
    // Must come before the check of `written`, which is false here too: that branch would delete
    // the temporary file a crash leaves behind.
    if (abandon) return "abandoned while writing " + tmp.string();
    if (!written) {
        std::filesystem::remove(tmp, ec);
        return "cannot write " + tmp.string() + ": " + Errno(writeErrno);
    }

    // The rename swaps the name in one step, so a reader opening the path gets the old or the new
    // file whole. It needs both names on one file system, which the sibling name provides.
    const bool renamed = !fails(Step::Rename, abandon) && ::rename(tmp.c_str(), path.c_str()) == 0;
    if (abandon) return "abandoned before the rename of " + tmp.string();
    if (!renamed) {
        const int e = errno;
        std::filesystem::remove(tmp, ec);
        return "cannot replace " + path.string() + ": " + Errno(e);
    }

    // Without the folder sync the rename itself may not survive a power cut.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    int dir = -1;
    bool synced = !fails(Step::SyncFolder, abandon);
    if (abandon) return "abandoned before syncing the folder of " + path.string();
    if (synced) dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    synced = synced && dir >= 0 && ::fsync(dir) == 0;
    const int syncErrno = errno;
    if (dir >= 0) ::close(dir);
    if (!synced) return path.string() + " replaced, but syncing its folder failed: " + Errno(syncErrno);
    return {};
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    const std::string error = TryWrite(path, bytes);
    if (error.empty()) return true;
    Log::Error("AtomicFile: " + error);
    return false;
}

AtomicFile::Contents AtomicFile::ReadRegular(const std::filesystem::path& path, std::size_t maxBytes) {
    Contents c;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        c.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        c.error = "cannot open " + path.string() + ": " + Errno(errno);
        return c;
    }
    struct stat st {};
    // Tests the open descriptor rather than the path, so the file checked is the file read even if
    // the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        c.status = ReadStatus::NotRegular;
        c.error = path.string() + " is not a regular file";
        return c;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        c.status = ReadStatus::TooLarge;
        c.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return c;
    }
    c.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // One byte past the size seen: a file that grows while read is caught at the cap.
    for (;;) {
        // The buffer is full, but only a read of 0 proves the end, so it grows, never past
        // maxBytes + 1. With a cap of 100, a 10-byte file gets a 101-byte buffer and the next read
        // returns 0.
        if (got == c.bytes.size()) {
            if (got > maxBytes) break;
            c.bytes.resize(std::min(std::max<std::size_t>(got * 2, got + 4096), maxBytes + 1));
        }
        const ssize_t n = ::read(fd, c.bytes.data() + got, c.bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            c.status = ReadStatus::Failed;
            c.error = "cannot read " + path.string() + ": " + Errno(e);
            c.bytes.clear();
            return c;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) {
        c.status = ReadStatus::TooLarge;
        c.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        c.bytes.clear();
        return c;
    }
    // Cuts off the spare room added by the last growth.
    c.bytes.resize(got);
    c.status = ReadStatus::Ok;
    return c;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    // Half the largest size keeps both maxBytes + 1 and got * 2 in ReadRegular from overflowing.
    Contents c = ReadRegular(path, static_cast<std::size_t>(-1) / 2);
    if (c.status != ReadStatus::Ok) return std::nullopt;
    return std::move(c.bytes);
}

}  // namespace Engine
