#pragma once
// The engine's one multicast list. Engine::Event, Engine::Inject::Signal and the
// framework's SafeEvent are thin faces over it; they differ only in names and in
// what a throwing listener does.
//
// Identity: an (object, member function) pair or a free function is kept once;
// adding it again does nothing and returns the handle it already has. Any other
// callable (a lambda) is always a new listener, removed by the handle adding it
// returned or by the ScopedConnection AddScoped returned. Callables are never
// compared. A face may bring its own identity as a ListenerKey (Delegate does).
// Order: listeners are called in the order they were added.
// Lifetimes: a listener whose object is an engine component is dropped (with a
// warning) once that component is destroyed, never called. A ScopedConnection
// removes its listener when it ends; the list may end first.
// Changes during a dispatch (listeners A, B, C; B makes the change):
//   | B...                              | rest of this pass | next dispatch |
//   |-----------------------------------|-------------------|---------------|
//   | adds D                            | A B C             | A B C D       |
//   | removes itself                    | A B C             | A C           |
//   | removes C                         | A B               | A B           |
//   | removes A                         | A B C             | B C           |
//   | removes all                       | A B               | none          |
//   | removes and re-adds C             | A B               | A B C         |
//   | destroys the list (its owner)     | A B               | -             |
// Listeners added during a pass join when the outermost pass ends, so a nested
// dispatch does not reach them either. A one-time listener is taken off just
// before its call, so a nested dispatch from inside it does not call it again.
// Errors: the policy says what a throwing listener does. Propagate: the pass ends
// there and the exception reaches the dispatcher. LogAndGoOn: logged, the rest
// are called. LogAndRemove: logged, the listener is taken off, the rest are
// called. The list stays consistent in every case.
// Owner-only emit: MulticastSink is the listen-only face (add, remove, ask);
// dispatching is protected there and public on Multicast. An owner keeps the
// Multicast and hands out its sink, or holds an Owned<Owner, Face> (Owned.h).
// Dispatch never allocates. Main thread only.

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/ScopedConnection.h"

namespace Engine {

class Component;

template <class F>
concept IsFunctionPointer = std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>;

// ---- Error policies: `action` says what happens, `Report` logs (called inside the catch).
enum class OnThrow { Propagate, LogAndGoOn, LogAndRemove };

inline void ReportListenerException() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, "Listener:");
    } catch (...) {
        Log::Error("Listener: threw a value that is no std::exception");
    }
}

struct PropagateThrows {
    static constexpr OnThrow action = OnThrow::Propagate;
    static void Report() {}
};
struct LogThrowsAndGoOn {
    static constexpr OnThrow action = OnThrow::LogAndGoOn;
    static void Report() { ReportListenerException(); }
};
struct LogThrowsAndRemove {
    static constexpr OnThrow action = OnThrow::LogAndRemove;
    static void Report() { ReportListenerException(); }
};

// ---- Identity of a listener: an object and the bits of a function (or of a face's own id).
struct ListenerKey {
    const void* object = nullptr;
    const std::type_info* kind = nullptr;  // null: no identity, never equal to anything
    std::array<unsigned char, 16> bits{};

    bool operator==(const ListenerKey& o) const {
        return kind != nullptr && o.kind != nullptr && object == o.object && *kind == *o.kind && bits == o.bits;
    }

    // `id` is any trivially copyable value of at most 16 bytes; its type is part of the key.
    template <class Id>
    static ListenerKey Of(const void* object, const Id& id) {
        static_assert(std::is_trivially_copyable_v<Id> && sizeof(Id) <= sizeof(bits), "id too large");
        ListenerKey key;
        key.object = object;
        key.kind = &typeid(Id);
        std::memcpy(key.bits.data(), &id, sizeof(Id));
        return key;
    }
};

template <class Policy, class... Args>
class MulticastSink {
public:
    // ---- Adding: each returns the listener's handle (the existing one for a kept pair), 0 for none.
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    ListenerHandle AddListener(T* object, Method method) {
        return AddMember(object, method, false);
    }
    template <class F>
        requires std::is_invocable_v<std::decay_t<F>&, const Args&...>
    ListenerHandle AddListener(F&& fn) {
        return AddCallable(std::forward<F>(fn), false);
    }
    // The same, taken off just before its first call.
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
    // A listener removed when the returned connection ends: give one to a lambda that
    // captures `this`, and keep the connection as a member of that object.
    template <class F>
        requires std::is_invocable_v<std::decay_t<F>&, const Args&...>
    [[nodiscard]] ScopedConnection AddScoped(F&& fn) {
        return Scope(AddCallable(std::forward<F>(fn), false));
    }
    // A listener with the face's own identity; `life` (may be null) is the object's life token.
    template <class F>
    ListenerHandle AddKeyed(const ListenerKey& key, std::shared_ptr<LifeToken> life, F&& fn) {
        return AddSlot(key, false, std::move(life), std::forward<F>(fn));
    }
    template <class F>
    [[nodiscard]] ScopedConnection AddKeyedScoped(const ListenerKey& key, std::shared_ptr<LifeToken> life, F&& fn) {
        return Scope(AddKeyed(key, std::move(life), std::forward<F>(fn)));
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
        RemoveWhere([&](const Slot& s) { return s.key == ListenerKey::Of(nullptr, fn); });
    }
    void RemoveListener(ListenerHandle handle) {
        if (handle != 0) RemoveWhere([&](const Slot& s) { return s.handle == handle; });
    }
    // Every listener of this object (member functions and keyed ones).
    void RemoveListenersOf(const void* object) {
        if (object != nullptr) RemoveWhere([&](const Slot& s) { return s.key.object == object; });
    }
    // True when a listener with this key was there.
    bool RemoveKeyed(const ListenerKey& key) { return RemoveWhere([&](const Slot& s) { return s.key == key; }); }

    // ---- Queries
    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const Slot& s : slots_) count += Listed(s) ? 1 : 0;
        for (const Slot& s : added_) count += Listed(s) ? 1 : 0;
        return count;
    }
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    bool HasListener(T* object, Method method) const {
        return FindKey(MemberKey(object, method)) != 0;
    }
    bool HasKeyed(const ListenerKey& key) const { return FindKey(key) != 0; }

protected:
    MulticastSink() = default;
    ~MulticastSink() {
        // A listener destroyed the list during a pass: tell the running passes.
        if (destroyedFlag_ != nullptr) *destroyedFlag_ = true;
        if (link_) link_->list = nullptr;
    }
    MulticastSink(const MulticastSink&) = delete;
    MulticastSink& operator=(const MulticastSink&) = delete;

    // ---- Dispatching: the owner's side.
    void Dispatch(const Args&... args) {
        const DispatchScope scope(*this);
        const std::size_t n = slots_.size();
        for (std::size_t i = 0; i < n && !scope.Destroyed(); ++i) {
            if (!Listed(slots_[i])) continue;
            Call(slots_[i], scope, args...);
        }
    }
    // Calls every listener once and takes them all off; only listeners added meanwhile
    // stay (one may add itself again). While it runs, the old listeners are no longer
    // listed: removing, counting and nested passes do not see them.
    void DispatchAndClear(const Args&... args) {
        const DispatchScope scope(*this);
        const std::uint32_t pass = ++lastClearPass_;
        const std::size_t n = slots_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Listed(slots_[i])) slots_[i].clearPass = pass;
        const ClearAtExit clear{*this, scope, pass, n};
        for (std::size_t i = 0; i < n && !scope.Destroyed(); ++i) {
            if (slots_[i].handle == 0 || slots_[i].clearPass != pass) continue;
            Call(slots_[i], scope, args...);
        }
    }
    void RemoveAllListeners() {
        RemoveWhere([](const Slot&) { return true; });
    }

private:
    struct Slot {
        ListenerHandle handle = 0;  // 0 once removed
        ListenerKey key;
        bool once = false;
        std::uint32_t clearPass = 0;      // set while a DispatchAndClear owns it
        std::shared_ptr<LifeToken> life;  // set when the listener's object is an engine component
        std::function<void(const Args&...)> call;
    };

    // One pass; it learns through its flag when a listener destroyed the list, and
    // then touches the list no more (passes further out learn it in turn).
    class DispatchScope {
    public:
        explicit DispatchScope(MulticastSink& s) : list_(s), outer_(s.destroyedFlag_) {
            list_.destroyedFlag_ = &destroyed_;
            ++list_.depth_;
        }
        ~DispatchScope() {
            if (destroyed_) {
                if (outer_ != nullptr) *outer_ = true;
                return;
            }
            list_.destroyedFlag_ = outer_;
            if (--list_.depth_ == 0) list_.Compact();
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
        bool Destroyed() const { return destroyed_; }

    private:
        MulticastSink& list_;
        bool* outer_;
        bool destroyed_ = false;
    };

    // Takes a DispatchAndClear's listeners off however its pass ends.
    struct ClearAtExit {
        MulticastSink& list;
        const DispatchScope& scope;
        std::uint32_t pass;
        std::size_t n;
        ~ClearAtExit() {
            if (scope.Destroyed()) return;
            for (std::size_t i = 0; i < n; ++i) {
                Slot& s = list.slots_[i];
                if (s.clearPass != pass) continue;
                s.clearPass = 0;
                s.handle = 0;
                list.dirty_ = true;
            }
        }
    };

    static bool Listed(const Slot& s) { return s.handle != 0 && s.clearPass == 0; }

    void Call(Slot& slot, const DispatchScope& scope, const Args&... args) {
        if (slot.life && !slot.life->alive) {
            slot.handle = 0;
            dirty_ = true;
            Log::Warning("A listener's object was destroyed without removing the listener; dropped");
            return;
        }
        if (slot.once) {
            slot.handle = 0;
            dirty_ = true;
        }
        // Nothing erases or moves slots during a pass, so `slot` stays valid while the list lives.
        if constexpr (Policy::action == OnThrow::Propagate) {
            slot.call(args...);
        } else {
            try {
                slot.call(args...);
            } catch (...) {
                Policy::Report();
                if constexpr (Policy::action == OnThrow::LogAndRemove) {
                    if (!scope.Destroyed()) {
                        slot.handle = 0;
                        dirty_ = true;
                    }
                }
            }
        }
    }

    template <class T, class Method>
    static ListenerKey MemberKey(const T* object, Method method) {
        return ListenerKey::Of(static_cast<const void*>(object), method);
    }

    template <class T, class Method>
    ListenerHandle AddMember(T* object, Method method, bool once) {
        static_assert(std::is_invocable_v<Method, T*, const Args&...>, "the method does not take this payload");
        if (object == nullptr) {
            Log::Error("A member listener was added with no object; ignored");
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
            return AddSlot(ListenerKey::Of(nullptr, pointer), once, nullptr,
                           [pointer](const Args&... args) { pointer(args...); });
        } else {
            return AddSlot({}, once, nullptr, std::forward<F>(fn));
        }
    }

    template <class F>
    ListenerHandle AddSlot(const ListenerKey& key, bool once, std::shared_ptr<LifeToken> life, F&& fn) {
        if (const ListenerHandle existing = FindKey(key)) return existing;
        std::function<void(const Args&...)> call(std::forward<F>(fn));
        if (!call) return 0;  // an empty std::function
        Slot slot{++lastHandle_, key, once, 0, std::move(life), std::move(call)};
        // During a pass the list must not grow: the running listener lives in it.
        (depth_ > 0 ? added_ : slots_).push_back(std::move(slot));
        return lastHandle_;
    }

    ListenerHandle FindKey(const ListenerKey& key) const {
        for (const Slot& s : slots_)
            if (Listed(s) && s.key == key) return s.handle;
        for (const Slot& s : added_)
            if (Listed(s) && s.key == key) return s.handle;
        return 0;
    }

    template <class Pred>
    bool RemoveWhere(Pred&& pred) {
        bool removed = false;
        for (Slot& s : slots_) {
            if (Listed(s) && pred(s)) {
                s.handle = 0;
                dirty_ = true;
                removed = true;
            }
        }
        for (Slot& s : added_) {
            if (Listed(s) && pred(s)) {
                s.handle = 0;
                removed = true;
            }
        }
        if (depth_ == 0) Compact();
        return removed;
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

    ScopedConnection Scope(ListenerHandle handle) {
        if (handle == 0) return {};
        if (!link_) link_ = std::make_shared<ConnectionLink>(ConnectionLink{this, &RemoveFrom});
        return ScopedConnection(link_, handle);
    }
    static void RemoveFrom(void* list, ListenerHandle handle) {
        static_cast<MulticastSink*>(list)->RemoveListener(handle);
    }

    std::vector<Slot> slots_;
    std::vector<Slot> added_;  // added during a pass; joins after it
    ListenerHandle lastHandle_ = 0;
    std::uint32_t lastClearPass_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
    bool* destroyedFlag_ = nullptr;         // the innermost running pass's
    std::shared_ptr<ConnectionLink> link_;  // made for the first scoped listener
};

// The owner's side: the sink plus dispatching.
template <class Policy, class... Args>
class Multicast : public MulticastSink<Policy, Args...> {
public:
    using Sink = MulticastSink<Policy, Args...>;
    Multicast() = default;
    using Sink::Dispatch;
    using Sink::DispatchAndClear;
    using Sink::RemoveAllListeners;
};

}  // namespace Engine
