#pragma once
// An event list that survives its handlers: a handler is added at most once
// (Delegate identity), a throwing handler is logged through CatchedException
// ("SafeEvent") and removed, and handlers may add or remove handlers while the
// list is being invoked.
//
// During an Invoke (deterministic, insertion order):
//   - a handler added is not called in that pass; it runs from the next one;
//   - a handler removed (itself or another) is not called later in that pass;
//   - Clear() removes everything still to come.
// InvokeAndClear calls each current handler once and keeps only the handlers
// added while it ran (a handler may re-subscribe itself for the next time).
//
// Empty until the first Add; nothing is allocated before that. Main thread only.

#include <cstddef>
#include <utility>
#include <vector>

#include "framework/services/Delegate.h"
#include "framework/services/Utils.h"

namespace Brenk {

template <class... Args>
class SafeEvent {
public:
    using Handler = Delegate<Args...>;

    // ---- Handlers
    // Appends unless an equal handler is already listed; a null handler is ignored. True when added.
    bool Add(const Handler& handler);
    // Removes the equal handler; false when it was not listed.
    bool Remove(const Handler& handler);
    // Removes every member handler bound to `target`.
    void RemoveAll(const void* target);
    SafeEvent& operator+=(const Handler& handler) { Add(handler); return *this; }
    SafeEvent& operator-=(const Handler& handler) { Remove(handler); return *this; }
    bool Contains(const Handler& handler) const;
    std::size_t Count() const;
    explicit operator bool() const { return Count() > 0; }
    void Clear();

    // ---- Raising
    void Invoke(Args... args);
    void InvokeAndClear(Args... args);

private:
    struct Entry {
        Handler handler;
        bool removed = false;
    };

    // Drops removed entries and moves those added during a pass in; only outside passes.
    void Compact();
    Entry* FindLive(const Handler& handler);

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    int depth_ = 0;
    // Entries below this index belong to a running InvokeAndClear and are no longer listed.
    std::size_t detached_ = 0;
};

// ---- Template bodies

template <class... Args>
typename SafeEvent<Args...>::Entry* SafeEvent<Args...>::FindLive(const Handler& handler) {
    for (std::size_t i = detached_; i < entries_.size(); ++i)
        if (!entries_[i].removed && entries_[i].handler == handler) return &entries_[i];
    for (auto& e : added_)
        if (!e.removed && e.handler == handler) return &e;
    return nullptr;
}

template <class... Args>
bool SafeEvent<Args...>::Add(const Handler& handler) {
    if (!handler || FindLive(handler) != nullptr) return false;
    (depth_ > 0 ? added_ : entries_).push_back(Entry{handler, false});
    return true;
}

template <class... Args>
bool SafeEvent<Args...>::Remove(const Handler& handler) {
    Entry* e = FindLive(handler);
    if (e == nullptr) return false;
    e->removed = true;
    if (depth_ == 0) Compact();
    return true;
}

template <class... Args>
void SafeEvent<Args...>::RemoveAll(const void* target) {
    if (target == nullptr) return;
    for (std::size_t i = detached_; i < entries_.size(); ++i)
        if (entries_[i].handler.Target() == target) entries_[i].removed = true;
    for (auto& e : added_)
        if (e.handler.Target() == target) e.removed = true;
    if (depth_ == 0) Compact();
}

template <class... Args>
bool SafeEvent<Args...>::Contains(const Handler& handler) const {
    return const_cast<SafeEvent*>(this)->FindLive(handler) != nullptr;
}

template <class... Args>
std::size_t SafeEvent<Args...>::Count() const {
    std::size_t n = 0;
    for (std::size_t i = detached_; i < entries_.size(); ++i) n += entries_[i].removed ? 0 : 1;
    for (const auto& e : added_) n += e.removed ? 0 : 1;
    return n;
}

template <class... Args>
void SafeEvent<Args...>::Clear() {
    for (std::size_t i = detached_; i < entries_.size(); ++i) entries_[i].removed = true;
    for (auto& e : added_) e.removed = true;
    if (depth_ == 0) Compact();
}

template <class... Args>
void SafeEvent<Args...>::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    for (auto& e : added_)
        if (!e.removed) entries_.push_back(std::move(e));
    added_.clear();
}

template <class... Args>
void SafeEvent<Args...>::Invoke(Args... args) {
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = detached_; i < n; ++i) {
        if (entries_[i].removed) continue;
        try {
            entries_[i].handler(args...);
        } catch (...) {
            Utils::LogCurrentException("SafeEvent");
            entries_[i].removed = true;
        }
    }
    if (--depth_ == 0) Compact();
}

template <class... Args>
void SafeEvent<Args...>::InvokeAndClear(Args... args) {
    if (Count() == 0) return;
    ++depth_;
    const std::size_t from = detached_;
    const std::size_t n = entries_.size();
    detached_ = n;  // the old list is gone for Add, Remove and nested passes
    for (std::size_t i = from; i < n; ++i) {
        if (entries_[i].removed) continue;
        try {
            entries_[i].handler(args...);
        } catch (...) {
            Utils::LogCurrentException("SafeEvent");
        }
    }
    for (std::size_t i = from; i < n; ++i) entries_[i].removed = true;
    detached_ = from;
    if (--depth_ == 0) Compact();
}

}  // namespace Brenk
