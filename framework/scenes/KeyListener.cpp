/*
 * Polls the watched keys once per frame on the agent and passes the pressed ones to a static event
 * that callers share. Adding a handler gets the agent made and enabled; it is switched off when
 * the last handler or the last watched key is removed. Presses made during a level load are
 * dropped, not held back for later.
 */
#include "framework/scenes/KeyListener.h"

#include <algorithm>
#include <array>

#include "engine/core/World.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/StaticState.h"

namespace Brenk {
namespace {

const bool g_registered = (StaticState::OnReset(&KeyListener::ResetStatic), true);

}  // namespace

void KeyListener::AddOnKeyPressed(const Handler& handler) {
    (void)g_registered;
    if (!handler) return;
    CheckAgent();
    on_key_pressed.Add(handler);
    // Has to come last: an agent woken by CheckAgent() finds no handler yet and disables itself in
    // AgentAwake().
    EnableAgent(true);
}

void KeyListener::RemoveOnKeyPressed(const Handler& handler) {
    on_key_pressed.Remove(handler);
    if (on_key_pressed.Count() == 0) EnableAgent(false);
}

void KeyListener::AddKey(Engine::Key key, const Handler& on_pressed) {
    (void)g_registered;
    // RemoveKey() switches the agent off with the last key, so the first key added afterwards must
    // switch it on again, provided there is a handler to report to.
    if (keys_to_check.empty() && HasAgent() && (on_pressed || on_key_pressed.Count() > 0)) EnableAgent(true);
    if (!IsWatched(key)) keys_to_check.push_back(key);
    if (on_pressed) AddOnKeyPressed(on_pressed);
}

void KeyListener::RemoveKey(Engine::Key key) {
    keys_to_check.remove(key);
    if (keys_to_check.empty()) EnableAgent(false);
}

bool KeyListener::IsWatched(Engine::Key key) {
    return std::find(keys_to_check.begin(), keys_to_check.end(), key) != keys_to_check.end();
}

std::size_t KeyListener::KeyCount() { return keys_to_check.size(); }
std::size_t KeyListener::HandlerCount() { return on_key_pressed.Count(); }

void KeyListener::EnableAgent(bool enabled) {
    if (KeyListener* agent = Agent()) agent->SetEnabled(enabled);
}

void KeyListener::AgentAwake() {
    if (on_key_pressed.Count() == 0) SetEnabled(false);
}

void KeyListener::Update() {
    if (SceneManagement::SceneLoaderBase::IsLoadingLevel()) return;
    const Engine::Input& input = GetWorld().GetInput();
    // A snapshot of this frame's keys (no allocation): a handler may add or remove keys;
    // a key removed meanwhile is not reported.
    std::array<Engine::Key, static_cast<std::size_t>(Engine::Key::Count)> down{};
    std::size_t n = 0;
    for (Engine::Key key : keys_to_check)
        if (n < down.size() && input.GetKeyDown(key)) down[n++] = key;
    for (std::size_t i = 0; i < n; ++i)
        if (IsWatched(down[i])) on_key_pressed.Invoke(down[i]);
}

void KeyListener::ResetStatic() {
    // The reset leaves Escape watched, as at start-up, not an empty list.
    keys_to_check.assign(1, Engine::Key::Escape);
    on_key_pressed.Clear();
}

}  // namespace Brenk
