#pragma once
// An advisory lock (flock) on a file, held while the object lives: the executable
// takes one on a lock file in the persistent data folder at start, so a second
// game instance on the same folder finds it held and stops before it reads or
// writes anything there. The kernel drops the lock when the process ends, however
// it ends. Tests, with folders of their own, take none.

#include <filesystem>
#include <string>

namespace Engine {

class InstanceLock {
public:
    enum class Status { Held, HeldElsewhere, Failed };

    // Takes the lock on `file` (made when missing) without waiting.
    static InstanceLock Take(const std::filesystem::path& file);
    ~InstanceLock();
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Held: this object holds it. HeldElsewhere: another process (or another lock
    // object here) does. Failed: the file could not be opened or locked (Error says why).
    Status GetStatus() const { return status_; }
    const std::string& Error() const { return error_; }

private:
    InstanceLock(int fd, Status status, std::string error) : fd_(fd), status_(status), error_(std::move(error)) {}
    int fd_ = -1;
    Status status_ = Status::Failed;
    std::string error_;
};

}  // namespace Engine
