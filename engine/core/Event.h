#pragma once
// A small multicast event for the engine's own notifications (scene loaded, log
// line, screen resized, widget clicks). Listeners are removed by the token
// Connect returns. Listeners added during an Invoke wait for the next one;
// listeners removed during an Invoke are not called later in it. A listener may
// destroy the event's owner (and so the event) while it runs: the pass then
// stops after that listener, and nothing freed is touched.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

using ConnectionToken = std::uint64_t;

template <class... Args>
class Event {
public:
    Event() : state_(std::make_shared<State>()) {}
    ~Event() { state_->alive = false; }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ConnectionToken Connect(std::function<void(Args...)> fn) {
        State& s = *state_;
        const ConnectionToken token = ++s.lastToken;
        // During an Invoke the list must not grow: the running listener lives in it.
        (s.depth > 0 ? s.added : s.listeners).push_back({token, std::move(fn)});
        return token;
    }

    void Disconnect(ConnectionToken token) {
        State& s = *state_;
        for (auto& l : s.listeners)
            if (l.token == token) l.token = 0;
        for (auto& l : s.added)
            if (l.token == token) l.token = 0;
        if (s.depth == 0) s.Compact();
    }

    void DisconnectAll() {
        State& s = *state_;
        for (auto& l : s.listeners) l.token = 0;
        for (auto& l : s.added) l.token = 0;
        if (s.depth == 0) s.Compact();
    }

    // A listener that throws ends the pass with its exception; the event stays usable.
    void Invoke(Args... args) {
        // Held for the pass: the listeners outlive the event if one of them destroys it.
        const InvokeScope scope(state_);
        const std::size_t n = scope.state->listeners.size();
        for (std::size_t i = 0; i < n && scope.state->alive; ++i) {
            if (scope.state->listeners[i].token == 0) continue;
            scope.state->listeners[i].fn(args...);
        }
    }

    std::size_t Count() const {
        std::size_t c = 0;
        for (const auto& l : state_->listeners) c += l.token != 0 ? 1 : 0;
        for (const auto& l : state_->added) c += l.token != 0 ? 1 : 0;
        return c;
    }

private:
    struct Listener {
        ConnectionToken token;
        std::function<void(Args...)> fn;
    };

    struct State {
        std::vector<Listener> listeners;
        std::vector<Listener> added;
        ConnectionToken lastToken = 0;
        int depth = 0;
        bool alive = true;

        void Compact() {
            std::erase_if(listeners, [](const Listener& l) { return l.token == 0; });
            for (auto& l : added)
                if (l.token != 0) listeners.push_back(std::move(l));
            added.clear();
        }
    };

    struct InvokeScope {
        explicit InvokeScope(const std::shared_ptr<State>& s) : state(s) { ++state->depth; }
        ~InvokeScope() {
            if (--state->depth == 0 && state->alive) state->Compact();
        }
        std::shared_ptr<State> state;
    };

    std::shared_ptr<State> state_;
};

}  // namespace Engine
