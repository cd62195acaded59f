/*
 * Holds one World's parts and content pointer behind a recursive lock, and is made and found
 * through that World's system table. Destruction unbinds the state, clears its parts, then runs
 * the static resets if it was the bound one.
 */
#include "framework/services/FrameworkState.h"

#include "engine/core/World.h"
#include "framework/services/StaticState.h"

namespace Brenk {

FrameworkState::FrameworkState(Engine::World& world)
    : world_(world), mainThread_(std::this_thread::get_id()), parts_(world) {}

FrameworkState::~FrameworkState() {
    // Kept for the last step: a state that was not bound must leave the shared statics alone.
    const bool bound = StaticState::Unbind(*this);
    Reset();
    // Statics not held in a part are reset with the World that used them.
    if (bound) StaticState::RunResets();
}

FrameworkState& FrameworkState::Of(Engine::World& world) { return world.Systems().Get<FrameworkState>(); }

FrameworkState* FrameworkState::Find(const Engine::World& world) { return world.Systems().Find<FrameworkState>(); }

Engine::Content* FrameworkState::GetContent() const {
    std::lock_guard lock(mutex_);
    return content_;
}

void FrameworkState::SetContent(Engine::Content* content) {
    std::lock_guard lock(mutex_);
    content_ = content;
}

void FrameworkState::Reset() {
    std::lock_guard lock(mutex_);
    // Parts end before the content pointer is cleared, so a part's destructor can still read it.
    parts_.Clear();
    content_ = nullptr;
}

}  // namespace Brenk
