#pragma once
// The static face of the framework's state: static framework services reach
// the running World (World::Current()) and keep what they hold between calls
// in parts of that World's FrameworkState, so it ends with the World and two
// Worlds never share it. Also remembers the main thread of each World.

#include <thread>

#include "framework/services/FrameworkState.h"

namespace Engine {
class Content;
class World;
}

namespace Brenk {

class StaticState {
public:
    // The running World. Throws std::logic_error when none exists. The first call
    // for a World makes its framework state and takes the calling thread as its main one.
    static Engine::World& World();
    // Whether a World is running, without binding to it.
    static bool HasWorld();
    // True on the thread that bound the current World. Before any binding the
    // caller is taken to be the main thread (the first framework call of a World
    // comes from its frame loop or set-up).
    static bool IsMainThread();

    // ---- The running World's framework state
    // Made on first use; throws std::logic_error without a World.
    static FrameworkState& State();
    // Never makes it: null without a World or before its first use.
    static FrameworkState* Find();
    // A part of the running World's state, made on first use (throws without a World).
    template <class T>
    static T& Part() {
        return State().Part<T>();
    }
    // The part when it was made, else null (also without a World).
    template <class T>
    static T* FindPart() {
        FrameworkState* state = Find();
        return state != nullptr ? state->FindPart<T>() : nullptr;
    }

    // The running game's content (built-in resources, templates); not owned. Set by
    // start-up next to the World and held by its state; null until then (every
    // resource then is missing). Without a World there is nothing to hold it.
    static void SetContent(Engine::Content* content);
    static Engine::Content* GetContent();

    // Registers a reset of static state not held in a part; called once per service.
    static void OnReset(void (*reset)());
    // Resets the running World's state and runs every registered reset, latest
    // first. Tests call it between cases; the bound World's end does it too.
    static void ResetAll();

private:
    friend class FrameworkState;

    // From ~FrameworkState: true when it was the bound one (now forgotten).
    static bool Unbind(const FrameworkState& state);
    static void RunResets();
};

}  // namespace Brenk
