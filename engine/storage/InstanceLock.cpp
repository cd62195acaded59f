/*
 * Tries once to take an exclusive flock on a file and keeps the outcome in a movable object. The
 * descriptor carries the ownership: it is 0 or higher only while the lock is held, moving hands it
 * over and leaves -1 behind, and closing it lets go.
 */
#include "engine/storage/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Engine {

InstanceLock InstanceLock::Take(const std::filesystem::path& file) {
    // Close-on-exec keeps a program started from here from inheriting the descriptor, which would
    // hold the lock beyond this object's life.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return InstanceLock(-1, Status::Failed, "cannot open " + file.string() + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock(fd, Status::Held, {});
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) return InstanceLock(-1, Status::HeldElsewhere, file.string() + " is locked by another instance");
    return InstanceLock(-1, Status::Failed, "cannot lock " + file.string() + ": " + std::strerror(e));
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), status_(other.status_), error_(std::move(other.error_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        // A lock already held here is released before the other one is taken over.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        status_ = other.status_;
        error_ = std::move(other.error_);
    }
    return *this;
}

}  // namespace Engine
