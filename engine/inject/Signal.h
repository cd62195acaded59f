#pragma once
// A typed signal with zero to three payload values: the way views, mediators,
// models and services announce events to each other. It is the multicast core
// (engine/base/Multicast.h) under its own name, and that header's contract is
// the signal's: listener identity, order, the table of changes during a
// dispatch, components' listeners dropped once destroyed. A listener that
// throws ends the pass there; the exception reaches the dispatcher.
//
// Owner-only emit: a view's own signal is an Owned<TheView, Signal<...>> member,
// which others can only listen to; an injected game-wide signal keeps its public
// Dispatch, for any caller may raise it.

#include "engine/base/Multicast.h"
#include "engine/base/Owned.h"

namespace Engine::Inject {

using Engine::ListenerHandle;

// The listen-only face: add, remove, ask.
template <class... Args>
using SignalSink = MulticastSink<PropagateThrows, Args...>;

template <class... Args>
class Signal : public Multicast<PropagateThrows, Args...> {
    static_assert(sizeof...(Args) <= 3, "a signal carries at most three payload values");
};

}  // namespace Engine::Inject
