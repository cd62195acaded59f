#pragma once
// A listener's connection that ends with its holder: destroying or reassigning it
// removes the listener. Keep one as a member of the object whose `this` the
// listener captures, so the listener cannot outlive that object. The list may
// die first; the connection then ends quietly. Move-only, main thread only.

#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

// Names one listener of one list; 0 is no listener.
using ListenerHandle = std::uint64_t;

// Shared by a list and its scoped connections; the list clears it when it dies.
struct ConnectionLink {
    void* list = nullptr;
    void (*remove)(void* list, ListenerHandle handle) = nullptr;
};

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(std::shared_ptr<ConnectionLink> link, ListenerHandle handle)
        : link_(std::move(link)), handle_(handle) {}
    ~ScopedConnection() { Disconnect(); }
    ScopedConnection(ScopedConnection&& o) noexcept : link_(std::move(o.link_)), handle_(std::exchange(o.handle_, 0)) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            link_ = std::move(o.link_);
            handle_ = std::exchange(o.handle_, 0);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    // Removes the listener now (nothing when the list is gone or it was ended already).
    void Disconnect() {
        if (link_ && link_->list != nullptr && handle_ != 0) link_->remove(link_->list, handle_);
        link_.reset();
        handle_ = 0;
    }
    // True until it is ended here or its list is gone.
    bool Connected() const { return link_ && link_->list != nullptr && handle_ != 0; }
    ListenerHandle Handle() const { return handle_; }

private:
    std::shared_ptr<ConnectionLink> link_;
    ListenerHandle handle_ = 0;
};

}  // namespace Engine
