#include "framework/services/StaticState.h"

#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/core/World.h"

namespace Brenk {
namespace {

// The facade's own statics: the bound state (so other threads reach it without
// the World's table) and the resets of statics not yet held in a part.
struct Binding {
    std::mutex mutex;
    FrameworkState* bound = nullptr;
    std::vector<void (*)()> resets;
};

Binding& B() {
    static Binding b;
    return b;
}

// The bound state when it is `current`'s, else null.
FrameworkState* BoundTo(Binding& b, const Engine::World& current) {
    std::lock_guard lock(b.mutex);
    return b.bound != nullptr && &b.bound->GetWorld() == &current ? b.bound : nullptr;
}

}  // namespace

FrameworkState& StaticState::State() {
    Engine::World* current = Engine::World::Current();
    if (current == nullptr) throw std::logic_error("no engine World is running");
    Binding& b = B();
    if (FrameworkState* bound = BoundTo(b, *current)) return *bound;
    FrameworkState& state = FrameworkState::Of(*current);
    bool stale = false;
    {
        std::lock_guard lock(b.mutex);
        stale = b.bound != nullptr && b.bound != &state;
        b.bound = &state;
    }
    // Statics not held in a part belonged to the World bound before.
    if (stale) RunResets();
    return state;
}

FrameworkState* StaticState::Find() {
    Engine::World* current = Engine::World::Current();
    if (current == nullptr) return nullptr;
    if (FrameworkState* bound = BoundTo(B(), *current)) return bound;
    return current->Systems().Find<FrameworkState>();
}

Engine::World& StaticState::World() { return State().GetWorld(); }

bool StaticState::HasWorld() { return Engine::World::Current() != nullptr; }

bool StaticState::IsMainThread() {
    const FrameworkState* state = Find();
    return state == nullptr || state->MainThread() == std::this_thread::get_id();
}

void StaticState::SetContent(Engine::Content* content) {
    if (HasWorld()) State().SetContent(content);
}

Engine::Content* StaticState::GetContent() {
    const FrameworkState* state = Find();
    return state != nullptr ? state->GetContent() : nullptr;
}

void StaticState::OnReset(void (*reset)()) {
    Binding& b = B();
    std::lock_guard lock(b.mutex);
    b.resets.push_back(reset);
}

void StaticState::ResetAll() {
    if (FrameworkState* state = Find()) state->Reset();
    RunResets();
}

bool StaticState::Unbind(const FrameworkState& state) {
    Binding& b = B();
    std::lock_guard lock(b.mutex);
    if (b.bound != &state) return false;
    b.bound = nullptr;
    return true;
}

void StaticState::RunResets() {
    Binding& b = B();
    std::vector<void (*)()> resets;
    {
        std::lock_guard lock(b.mutex);
        resets = b.resets;
    }
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace Brenk
