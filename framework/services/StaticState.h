#pragma once
// Static framework services keep their state for one World. This binds them to
// World::Current(), remembers the main thread, and resets every registered
// piece of static state when that World is torn down (or when a test asks), so
// several Worlds can run one after another in one process.

#include <thread>

namespace Engine {
class Content;
class World;
}

namespace Brenk {

class StaticState {
public:
    // The running World. Throws std::logic_error when none exists. The first call
    // for a World drops state of another World still alive and watches for its teardown.
    static Engine::World& World();
    // Whether a World is running, without binding to it.
    static bool HasWorld();
    // True on the thread that bound the current World. Before any binding the
    // caller is taken to be the main thread (the first framework call of a World
    // comes from its frame loop or set-up).
    static bool IsMainThread();

    // The running game's content (built-in resources, templates); not owned. Set by
    // start-up next to the World; null until then (every resource then is missing).
    static void SetContent(Engine::Content* content);
    static Engine::Content* GetContent();

    // Registers a reset of one service's static state; called once per service.
    static void OnReset(void (*reset)());
    // Runs every registered reset, latest first. Tests call it between cases;
    // teardown of the bound World calls it too.
    static void ResetAll();
};

}  // namespace Brenk
