#pragma once
// A small multicast event for the engine's own notifications (scene loaded, log
// line, screen resized). Listeners are removed by the token Connect returns.
// Listeners added during an Invoke wait for the next one; listeners removed
// during an Invoke are not called later in it.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

using ConnectionToken = std::uint64_t;

template <class... Args>
class Event {
public:
    ConnectionToken Connect(std::function<void(Args...)> fn) {
        const ConnectionToken token = ++lastToken_;
        // During an Invoke the list must not grow: the running listener lives in it.
        (depth_ > 0 ? added_ : listeners_).push_back({token, std::move(fn)});
        return token;
    }

    void Disconnect(ConnectionToken token) {
        for (auto& l : listeners_) {
            if (l.token == token) l.token = 0;
        }
        for (auto& l : added_) {
            if (l.token == token) l.token = 0;
        }
        if (depth_ == 0) Compact();
    }

    void DisconnectAll() {
        for (auto& l : listeners_) l.token = 0;
        for (auto& l : added_) l.token = 0;
        if (depth_ == 0) Compact();
    }

    // A listener that throws ends this Invoke; the exception reaches the caller and the
    // event stays consistent.
    void Invoke(Args... args) {
        const InvokeScope scope(*this);
        const std::size_t n = listeners_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (listeners_[i].token == 0) continue;
            listeners_[i].fn(args...);
        }
    }

    std::size_t Count() const {
        std::size_t c = 0;
        for (const auto& l : listeners_) c += l.token != 0 ? 1 : 0;
        for (const auto& l : added_) c += l.token != 0 ? 1 : 0;
        return c;
    }

private:
    struct Listener {
        ConnectionToken token;
        std::function<void(Args...)> fn;
    };

    class InvokeScope {
    public:
        explicit InvokeScope(Event& e) : event_(e) { ++event_.depth_; }
        ~InvokeScope() {
            if (--event_.depth_ == 0) event_.Compact();
        }
        InvokeScope(const InvokeScope&) = delete;
        InvokeScope& operator=(const InvokeScope&) = delete;

    private:
        Event& event_;
    };

    void Compact() {
        std::erase_if(listeners_, [](const Listener& l) { return l.token == 0; });
        for (auto& l : added_) {
            if (l.token != 0) listeners_.push_back(std::move(l));
        }
        added_.clear();
    }

    std::vector<Listener> listeners_;
    std::vector<Listener> added_;
    ConnectionToken lastToken_ = 0;
    int depth_ = 0;
};

}  // namespace Engine
