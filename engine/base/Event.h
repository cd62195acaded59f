#pragma once
// The engine's own notifications (scene loaded, screen resized, widget clicks,
// ad events): a face over the multicast core (Multicast.h, whose contract holds:
// identity, order, changes during a dispatch, lifetimes). Listeners are removed
// by the token Connect returns, or by their (object, member) pair. A listener
// that throws ends that Invoke with its exception; the event stays usable.
// EventSink is the listen-only face an owner hands out; Event adds Invoke.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/base/Multicast.h"
#include "engine/base/Owned.h"

namespace Engine {

using ConnectionToken = ListenerHandle;

template <class... Args>
class EventSink {
public:
    // A lambda or function; a function pointer is kept once.
    template <class F>
        requires std::is_invocable_v<std::decay_t<F>&, const Args&...>
    ConnectionToken Connect(F&& fn) {
        return core_.AddListener(std::forward<F>(fn));
    }
    // An (object, member function) pair, kept once; dropped once a component object is destroyed.
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    ConnectionToken Connect(T* object, Method method) {
        return core_.AddListener(object, method);
    }
    // Removed when the returned connection ends.
    template <class F>
        requires std::is_invocable_v<std::decay_t<F>&, const Args&...>
    [[nodiscard]] ScopedConnection ConnectScoped(F&& fn) {
        return core_.AddScoped(std::forward<F>(fn));
    }

    void Disconnect(ConnectionToken token) { core_.RemoveListener(token); }
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Disconnect(T* object, Method method) {
        core_.RemoveListener(object, method);
    }

    std::size_t Count() const { return core_.ListenerCount(); }

protected:
    EventSink() = default;
    ~EventSink() = default;
    EventSink(const EventSink&) = delete;
    EventSink& operator=(const EventSink&) = delete;

    void Invoke(const Args&... args) { core_.Dispatch(args...); }
    void DisconnectAll() { core_.RemoveAllListeners(); }

private:
    Multicast<PropagateThrows, Args...> core_;
};

template <class... Args>
class Event : public EventSink<Args...> {
public:
    using Sink = EventSink<Args...>;
    Event() = default;
    using Sink::DisconnectAll;
    using Sink::Invoke;
};

}  // namespace Engine
