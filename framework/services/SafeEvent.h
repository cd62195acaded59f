#pragma once
// An event list that survives its handlers: a face over the engine's multicast
// core (engine/base/Multicast.h, whose contract holds) with Delegate identity: a
// handler is added at most once and removed exactly. A throwing handler is
// logged through CatchedException ("SafeEvent") and removed; the rest still run.
// A member handler bound on a component that was destroyed is dropped, never
// called.
//
// During an Invoke (deterministic, insertion order):
//   - a handler added is not called in that pass; it runs from the next one;
//   - a handler removed (itself or another) is not called later in that pass;
//   - Clear() removes everything still to come.
// InvokeAndClear calls each current handler once and keeps only the handlers
// added while it ran (a handler may re-subscribe itself for the next time).
//
// SafeEventSink is the listen-only face an owner hands out; SafeEvent adds the
// raising side. Empty until the first Add; nothing is allocated before that.
// Main thread only.

#include <cstddef>
#include <utility>

#include "engine/base/Multicast.h"
#include "framework/services/Delegate.h"
#include "framework/services/Utils.h"

namespace Brenk {

// Logged as the framework logs caught exceptions, then the handler goes.
struct SafeEventThrows {
    static constexpr Engine::OnThrow action = Engine::OnThrow::LogAndRemove;
    static void Report() { Utils::LogCurrentException("SafeEvent"); }
};

template <class... Args>
class SafeEventSink {
public:
    using Handler = Delegate<Args...>;

    // ---- Handlers
    // Appends unless an equal handler is already listed; a null handler is ignored. True when added.
    bool Add(const Handler& handler) {
        if (!handler || core_.HasKeyed(handler.Key())) return false;
        return core_.AddKeyed(handler.Key(), handler.Life(), Call(handler)) != 0;
    }
    // Added unless listed (then the connection is empty); removed when the connection ends.
    [[nodiscard]] Engine::ScopedConnection AddScoped(const Handler& handler) {
        if (!handler || core_.HasKeyed(handler.Key())) return {};
        return core_.AddKeyedScoped(handler.Key(), handler.Life(), Call(handler));
    }
    // Removes the equal handler; false when it was not listed.
    bool Remove(const Handler& handler) { return handler && core_.RemoveKeyed(handler.Key()); }
    // Removes every member handler bound to `target`.
    void RemoveAll(const void* target) { core_.RemoveListenersOf(target); }
    SafeEventSink& operator+=(const Handler& handler) {
        Add(handler);
        return *this;
    }
    SafeEventSink& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }
    bool Contains(const Handler& handler) const { return handler && core_.HasKeyed(handler.Key()); }
    std::size_t Count() const { return core_.ListenerCount(); }
    explicit operator bool() const { return Count() > 0; }

protected:
    SafeEventSink() = default;
    ~SafeEventSink() = default;
    SafeEventSink(const SafeEventSink&) = delete;
    SafeEventSink& operator=(const SafeEventSink&) = delete;

    // ---- Raising: the owner's side.
    void Invoke(Args... args) { core_.Dispatch(args...); }
    void InvokeAndClear(Args... args) { core_.DispatchAndClear(args...); }
    void Clear() { core_.RemoveAllListeners(); }

private:
    static auto Call(const Handler& handler) {
        return [handler](const Args&... args) { handler(args...); };
    }

    Engine::Multicast<SafeEventThrows, Args...> core_;
};

template <class... Args>
class SafeEvent : public SafeEventSink<Args...> {
public:
    using Sink = SafeEventSink<Args...>;
    SafeEvent() = default;
    using Sink::Clear;
    using Sink::Invoke;
    using Sink::InvokeAndClear;
};

}  // namespace Brenk
