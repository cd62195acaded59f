#pragma once
// A typed signal with zero to three payload values: the way views, mediators,
// models and services announce events to each other.
//
// Listener identity:
//   - (object, member function): kept once; adding the same pair again does nothing.
//   - a free function: kept once, by its address.
//   - any other callable (a lambda): always a new listener, removed by the handle
//     that adding it returned. Callables are never compared.
// A listener whose object is an engine component that has been destroyed is
// dropped (with a warning) instead of being called.
//
// Changes during a dispatch (listeners are called in the order they were added):
//   | during a pass, a listener...      | rest of this pass            | next dispatch     |
//   |-----------------------------------|------------------------------|-------------------|
//   | adds a new listener               | not called                   | called            |
//   | removes itself                    | (already running)            | not called        |
//   | removes one later in the list     | not called                   | not called        |
//   | removes one earlier in the list   | (already called)             | not called        |
//   | removes all listeners             | no further calls             | none left         |
//   | re-adds one removed in this pass  | not called                   | called            |
//   | destroys the signal (its owner)   | no further calls             | -                 |
// Listeners added during a pass join when the outermost pass ends, so a nested
// dispatch does not reach them either. A one-time listener is taken off just
// before its call, so a nested dispatch from inside it does not call it again.
// A listener that throws ends the pass there; the exception reaches the
// dispatcher, and the signal stays consistent.
// Dispatch itself never allocates.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace Engine::Inject {

// Names one listener of one signal; 0 is no listener.
using ListenerHandle = std::uint64_t;

template <class F>
concept IsFunctionPointer = std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>;

template <class... Args>
class Signal {
    static_assert(sizeof...(Args) <= 3, "a signal carries at most three payload values");

public:
    Signal() = default;
    ~Signal() {
        // A listener destroyed the signal during a pass: tell the running passes.
        if (destroyedFlag_ != nullptr) *destroyedFlag_ = true;
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // ---- Adding: each returns the listener's handle (the existing one for a kept pair).
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    ListenerHandle AddListener(T* object, Method method) {
        return AddMember(object, method, false);
    }
    // A function pointer is kept once; any other callable is always new.
    template <class F>
        requires std::is_invocable_v<std::decay_t<F>&, const Args&...>
    ListenerHandle AddListener(F&& fn) {
        return AddCallable(std::forward<F>(fn), false);
    }

    // The same, removed after its first call.
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    ListenerHandle AddOnce(T* object, Method method) {
        return AddMember(object, method, true);
    }
    template <class F>
        requires std::is_invocable_v<std::decay_t<F>&, const Args&...>
    ListenerHandle AddOnce(F&& fn) {
        return AddCallable(std::forward<F>(fn), true);
    }

    // ---- Removing: removing what is not there does nothing.
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void RemoveListener(T* object, Method method) {
        RemoveWhere([&](const Slot& s) { return s.key == MemberKey(object, method); });
    }
    template <class F>
        requires IsFunctionPointer<F>
    void RemoveListener(F fn) {
        RemoveWhere([&](const Slot& s) { return s.key == FreeKey(fn); });
    }
    void RemoveListener(ListenerHandle handle) {
        if (handle != 0) RemoveWhere([&](const Slot& s) { return s.handle == handle; });
    }
    // Every member-function listener of this object.
    void RemoveListenersOf(const void* object) {
        if (object != nullptr) RemoveWhere([&](const Slot& s) { return s.key.object == object; });
    }
    void RemoveAllListeners() {
        RemoveWhere([](const Slot&) { return true; });
    }

    // ---- Dispatching
    void Dispatch(const Args&... args) {
        const DispatchScope scope(*this);
        const std::size_t n = slots_.size();
        for (std::size_t i = 0; i < n && !scope.SignalDestroyed(); ++i) {
            Slot& slot = slots_[i];
            if (slot.handle == 0) continue;
            if (slot.life && !slot.life->alive) {
                slot.handle = 0;
                dirty_ = true;
                Log::Warning("Signal: a listener's object was destroyed without removing the listener; dropped");
                continue;
            }
            if (slot.once) {
                slot.handle = 0;
                dirty_ = true;
            }
            // Nothing erases or moves slots during a pass, so `slot` stays valid.
            slot.call(args...);
        }
    }

    // ---- Queries
    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const Slot& s : slots_) count += s.handle != 0 ? 1 : 0;
        for (const Slot& s : added_) count += s.handle != 0 ? 1 : 0;
        return count;
    }
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    bool HasListener(T* object, Method method) const {
        return FindKey(MemberKey(object, method)) != 0;
    }

private:
    // Identity of a listener: the object and the bits of its member (or free) function.
    struct Key {
        const void* object = nullptr;
        const std::type_info* method = nullptr;  // null for callables: never equal to anything
        std::array<unsigned char, 16> bits{};

        bool operator==(const Key& o) const {
            return method != nullptr && o.method != nullptr && object == o.object && *method == *o.method &&
                   bits == o.bits;
        }
    };

    struct Slot {
        ListenerHandle handle = 0;  // 0 once removed
        Key key;
        bool once = false;
        std::shared_ptr<LifeToken> life;  // set when the listener's object is an engine component
        std::function<void(const Args&...)> call;
    };

    // One pass; it learns through its flag when a listener destroyed the signal, and
    // then touches the signal no more (passes further out learn it in turn).
    class DispatchScope {
    public:
        explicit DispatchScope(Signal& s) : signal_(s), outer_(s.destroyedFlag_) {
            signal_.destroyedFlag_ = &destroyed_;
            ++signal_.depth_;
        }
        ~DispatchScope() {
            if (destroyed_) {
                if (outer_ != nullptr) *outer_ = true;
                return;
            }
            signal_.destroyedFlag_ = outer_;
            if (--signal_.depth_ == 0) signal_.Compact();
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
        bool SignalDestroyed() const { return destroyed_; }

    private:
        Signal& signal_;
        bool* outer_;
        bool destroyed_ = false;
    };

    template <class T, class Method>
    static Key MemberKey(const T* object, Method method) {
        static_assert(sizeof(Method) <= sizeof(Key::bits), "member function pointer too large");
        Key key;
        key.object = static_cast<const void*>(object);
        key.method = &typeid(Method);
        std::memcpy(key.bits.data(), &method, sizeof(Method));
        return key;
    }

    template <class F>
    static Key FreeKey(F fn) {
        static_assert(sizeof(F) <= sizeof(Key::bits));
        Key key;
        key.method = &typeid(F);
        std::memcpy(key.bits.data(), &fn, sizeof(fn));
        return key;
    }

    template <class T, class Method>
    ListenerHandle AddMember(T* object, Method method, bool once) {
        static_assert(std::is_invocable_v<Method, T*, const Args&...>, "the method does not take this payload");
        if (object == nullptr) {
            Log::Error("Signal: a member listener was added with no object; ignored");
            return 0;
        }
        std::shared_ptr<LifeToken> life;
        if constexpr (std::is_base_of_v<Component, T> && !std::is_const_v<T>) life = object->SelfRef().Token();
        return AddSlot(MemberKey(object, method), once, std::move(life),
                       [object, method](const Args&... args) { std::invoke(method, object, args...); });
    }

    template <class F>
    ListenerHandle AddCallable(F&& fn, bool once) {
        using D = std::decay_t<F>;
        if constexpr (IsFunctionPointer<D>) {
            if (fn == nullptr) return 0;
            const D pointer = fn;
            return AddSlot(FreeKey(pointer), once, nullptr, [pointer](const Args&... args) { pointer(args...); });
        } else {
            return AddSlot({}, once, nullptr, std::forward<F>(fn));
        }
    }

    template <class F>
    ListenerHandle AddSlot(const Key& key, bool once, std::shared_ptr<LifeToken> life, F&& fn) {
        if (const ListenerHandle existing = FindKey(key)) return existing;
        Slot slot{++lastHandle_, key, once, std::move(life), std::function<void(const Args&...)>(std::forward<F>(fn))};
        // During a pass the list must not grow: the running listener lives in it.
        (depth_ > 0 ? added_ : slots_).push_back(std::move(slot));
        return lastHandle_;
    }

    ListenerHandle FindKey(const Key& key) const {
        for (const Slot& s : slots_)
            if (s.handle != 0 && s.key == key) return s.handle;
        for (const Slot& s : added_)
            if (s.handle != 0 && s.key == key) return s.handle;
        return 0;
    }

    template <class Pred>
    void RemoveWhere(Pred&& pred) {
        for (Slot& s : slots_) {
            if (s.handle != 0 && pred(s)) {
                s.handle = 0;
                dirty_ = true;
            }
        }
        for (Slot& s : added_)
            if (s.handle != 0 && pred(s)) s.handle = 0;
        if (depth_ == 0) Compact();
    }

    void Compact() {
        if (dirty_) {
            std::erase_if(slots_, [](const Slot& s) { return s.handle == 0; });
            dirty_ = false;
        }
        if (!added_.empty()) {
            for (Slot& s : added_)
                if (s.handle != 0) slots_.push_back(std::move(s));
            added_.clear();
        }
    }

    std::vector<Slot> slots_;
    std::vector<Slot> added_;  // added during a pass; joins after it
    ListenerHandle lastHandle_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
    bool* destroyedFlag_ = nullptr;  // the innermost running pass's
};

}  // namespace Engine::Inject
