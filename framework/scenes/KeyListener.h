#pragma once
// The framework's one watcher of hardware keys: a list of watched keys (the
// back key, Escape, from the start) and one event for each watched key that
// went down this frame, in list order. Silent while a scene transition runs.
// The agent is made on the first handler and is enabled only while it has a
// handler (and a key) to report to. Static for one World; main thread only.

#include <cstddef>
#include <list>

#include "engine/input/Input.h"
#include "framework/services/AgentObject.h"
#include "framework/services/Delegate.h"
#include "framework/services/SafeEvent.h"

namespace Engine {
class FieldVisitor;
}

namespace Brenk {

class KeyListener final : public AgentObject<KeyListener> {
public:
    using Handler = Delegate<Engine::Key>;

    // ---- Handlers: each at most once; a throwing one is logged and removed.
    static void AddOnKeyPressed(const Handler& handler);
    // The agent is disabled when no handler is left.
    static void RemoveOnKeyPressed(const Handler& handler);

    // ---- Watched keys
    // Watches `key` (once) and, when given, adds `on_pressed` as a handler.
    static void AddKey(Engine::Key key, const Handler& on_pressed = {});
    static void RemoveKey(Engine::Key key);
    static bool IsWatched(Engine::Key key);
    static std::size_t KeyCount();
    static std::size_t HandlerCount();

    void Describe(Engine::FieldVisitor&) {}
    static void ResetStatic();

private:
    void AgentAwake() override;
    void Update() override;
    static void EnableAgent(bool enabled);

    static inline std::list<Engine::Key> keys_to_check{Engine::Key::Escape};
    static inline SafeEvent<Engine::Key> on_key_pressed;
};

}  // namespace Brenk
