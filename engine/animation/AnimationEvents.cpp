/*
 * Keeps a list of named operations per object and calls the matching ones when an event fires.
 * While an Invoke runs, even a nested one, the main list keeps its size and order: removals only
 * reset an entry's target, and additions wait in a second list. The outermost Invoke then calls
 * Purge, which drops the dead entries and appends the waiting ones.
 */
#include "engine/animation/AnimationEvents.h"

#include <exception>

#include "engine/base/Log.h"

namespace Engine {

AnimationEvents& AnimationEvents::On(GameObject& object) {
    if (auto* table = object.GetComponent<AnimationEvents>()) return *table;
    return object.AddComponent<AnimationEvents>();
}

void AnimationEvents::Add(std::string name, Component& component, std::function<void()> call) {
    if (depth_ > 0) {
        // The running dispatch must not see its list change: the old operation stops now, the new one joins after.
        Unregister(component, name);
        added_.push_back({std::move(name), component.SelfRef(), std::move(call)});
        return;
    }
    // A repeated pair keeps its place in the call order here, while one replaced during a dispatch
    // moves to the end.
    for (Entry& e : entries_) {
        if (e.target.Raw() == &component && e.target.Alive() && e.name == name) {
            e.call = std::move(call);
            return;
        }
    }
    entries_.push_back({std::move(name), component.SelfRef(), std::move(call)});
}

void AnimationEvents::Unregister(const Component& component) {
    // The waiting list is searched too, so an operation added and removed within the same Invoke
    // never runs.
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (e.target.Raw() == &component) e.target.Reset();
    dirty_ = true;
    if (depth_ == 0) Purge();
}

void AnimationEvents::Unregister(const Component& component, std::string_view name) {
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (e.target.Raw() == &component && e.name == name) e.target.Reset();
    dirty_ = true;
    if (depth_ == 0) Purge();
}

int AnimationEvents::Invoke(std::string_view name) {
    int calls = 0;
    // An operation may destroy this object at once: then nothing of the table is touched again.
    const Ref<AnimationEvents> self = SelfRef<AnimationEvents>();
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // This reference stays valid through the call, because entries_ neither grows nor shrinks
        // while depth_ is above 0.
        Entry& e = entries_[i];
        if (e.name != name) continue;
        if (!e.target.Alive()) {
            dirty_ = true;
            continue;
        }
        ++calls;
        try {
            e.call();
        } catch (const std::exception& ex) {
            Log::Exception(ex, "animation event " + std::string(name));
        }
        if (!self.Alive()) return calls;
    }
    // Only the outermost Invoke purges; an inner one would shift entries under the outer loop's
    // index.
    if (--depth_ == 0) Purge();
    return calls;
}

bool AnimationEvents::HasReceiver(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name && e.target.Alive()) return true;
    return false;
}

void AnimationEvents::Purge() {
    if (dirty_) std::erase_if(entries_, [](const Entry& e) { return !e.target.Alive(); });
    for (Entry& e : added_)
        if (e.target.Alive()) entries_.push_back(std::move(e));
    added_.clear();
    dirty_ = false;
}

}  // namespace Engine
