#pragma once
// A callable with an identity, so that lists can add a handler at most once and
// remove exactly the one they were given:
//   - a member function of an instance: identity (instance, function);
//   - a free function: identity the function;
//   - any other callable (a lambda): each From() call makes a new identity, shared
//     by copies; keep the returned Delegate to remove it later.
// A default-made Delegate is null. Binding a member or free function never allocates.
// A member bound on an engine component keeps the component's life token, so a
// list (SafeEvent) can drop it once the component is destroyed.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/Multicast.h"
#include "engine/base/Ref.h"

namespace Engine {
class Component;
}

namespace Brenk {

template <class... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    // A free function; null for a null pointer.
    Delegate(void (*fn)(Args...)) : free_(fn) {}

    template <auto Method, class C>
    static Delegate Bind(C& instance) {
        Delegate d;
        d.target_ = &instance;
        d.thunk_ = &Thunk<Method, C>;
        if constexpr (std::is_base_of_v<Engine::Component, C>)
            d.life_ = const_cast<std::remove_const_t<C>&>(instance).SelfRef().Token();
        return d;
    }

    template <class F>
    static Delegate From(F&& fn) {
        Delegate d;
        d.callable_ = std::function<void(Args...)>(std::forward<F>(fn));
        if (d.callable_) d.id_ = NextId();
        return d;
    }

    explicit operator bool() const { return thunk_ != nullptr || free_ != nullptr || id_ != 0; }

    void operator()(Args... args) const {
        if (thunk_ != nullptr) {
            thunk_(target_, args...);
        } else if (free_ != nullptr) {
            free_(args...);
        } else if (id_ != 0) {
            callable_(args...);
        }
    }

    // The same handler: same instance and function, same free function, or copies of one From().
    bool operator==(const Delegate& o) const {
        return target_ == o.target_ && thunk_ == o.thunk_ && free_ == o.free_ && id_ == o.id_;
    }

    // The bound instance of a member handler, else nullptr.
    const void* Target() const { return target_; }
    // The identity above as a multicast key (no identity when null).
    Engine::ListenerKey Key() const {
        if (thunk_ != nullptr) return Engine::ListenerKey::Of(target_, thunk_);
        if (free_ != nullptr) return Engine::ListenerKey::Of(nullptr, free_);
        if (id_ != 0) return Engine::ListenerKey::Of(nullptr, CallableId{id_});
        return {};
    }
    // The bound component's life token; null for anything else.
    const std::shared_ptr<Engine::LifeToken>& Life() const { return life_; }

private:
    using ThunkFn = void (*)(void*, Args...);
    struct CallableId {
        std::uint64_t id;
    };

    template <auto Method, class C>
    static void Thunk(void* target, Args... args) {
        (static_cast<C*>(target)->*Method)(args...);
    }

    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }

    void* target_ = nullptr;
    ThunkFn thunk_ = nullptr;
    void (*free_)(Args...) = nullptr;
    std::uint64_t id_ = 0;
    std::function<void(Args...)> callable_;
    std::shared_ptr<Engine::LifeToken> life_;
};

using Action = Delegate<>;

}  // namespace Brenk
