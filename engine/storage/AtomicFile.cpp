#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {
namespace {

using StepHook = std::function<bool(const std::filesystem::path&, AtomicFile::Step)>;

StepHook& Hook() {
    static StepHook hook;
    return hook;
}

bool Continue(const std::filesystem::path& path, AtomicFile::Step step) {
    const StepHook& hook = Hook();
    return !hook || hook(path, step);
}

std::string Errno(int e) { return std::strerror(e); }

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
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

void AtomicFile::SetStepHookForTests(StepHook hook) { Hook() = std::move(hook); }

std::string AtomicFile::TryWrite(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!Continue(path, Step::OpenTemp)) return "abandoned before opening the temporary file";
    std::filesystem::path tmp;
    const int fd = OpenUniqueTemp(path, tmp);
    if (fd < 0) return "cannot create a temporary file for " + path.string() + ": " + Errno(errno);
    auto abandon = [&](const char* where) {
        ::close(fd);
        return std::string("abandoned ") + where;
    };
    if (!Continue(path, Step::WriteTemp)) return abandon("before writing");
    const std::size_t half = bytes.size() / 2;
    bool written = WriteAll(fd, bytes.data(), half);
    if (written && !Continue(path, Step::WriteTempHalf)) return abandon("half-way through writing");
    written = written && WriteAll(fd, bytes.data() + half, bytes.size() - half);
    if (written && !Continue(path, Step::SyncTemp)) return abandon("before syncing");
    written = written && ::fdatasync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        std::filesystem::remove(tmp, ec);
        return "cannot write " + tmp.string() + ": " + Errno(savedErrno);
    }
    if (!Continue(path, Step::Rename)) return "abandoned before the rename";
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        std::filesystem::remove(tmp, ec);
        return "cannot replace " + path.string() + ": " + Errno(e);
    }
    if (!Continue(path, Step::SyncFolder)) return "abandoned before syncing the folder";
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return path.string() + " replaced, but its folder cannot be opened to sync: " + Errno(errno);
    const bool synced = ::fsync(dir) == 0;
    const int syncErrno = errno;
    ::close(dir);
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
    c.bytes.resize(got);
    c.status = ReadStatus::Ok;
    return c;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    Contents c = ReadRegular(path, static_cast<std::size_t>(-1) / 2);
    if (c.status != ReadStatus::Ok) return std::nullopt;
    return std::move(c.bytes);
}

}  // namespace Engine
