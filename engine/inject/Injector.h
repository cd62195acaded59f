#pragma once
// What an object's inject step receives: it fills the object's dependencies from
// the bindings of the context that injects it, and, for a command, from the
// payload of the dispatch that made it.
//
// The one form of injection, used by every injectable class:
//   void Inject(Injector& in) { in.Get(saveManager_); in.Get(handler_, "scrub"); }
//   void PostConstruct();      // optional: runs once every dependency is in
// A class derived from an injectable base calls the base's Inject first.
// Dependencies are std::shared_ptr<I> members, or Engine::Ref<I> members for an
// engine component bound by reference (which reads as gone once the component
// is destroyed; a shared_ptr of it would dangle, so that is refused). Payload
// values are plain members of the payload's type. A missing binding throws
// InjectionError naming both the binding and the class that asked.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Ref.h"
#include "engine/inject/InjectionError.h"

namespace Engine::Inject {

class InjectionBinder;

// One payload value of a dispatch, seen by the command it makes.
struct PayloadValue {
    const std::type_info* type;
    const void* value;
};

class Injector {
public:
    Injector(InjectionBinder& binder, const std::type_info& requester, std::span<const PayloadValue> payload = {});

    // Fills `out`: first from an unused payload value of exactly its type (in
    // payload order, unnamed only), else, for a std::shared_ptr<I>, from the
    // binding of I (named when `name` is given), and for an Engine::Ref<I> from the
    // binding of a component bound by reference. Throws InjectionError.
    template <class T>
    void Get(T& out, std::string_view name = {});

    // Runs the target's Inject and then its PostConstruct, where it has them.
    template <class T>
    static void Fill(T& target, Injector& in);

    const std::type_info& Requester() const { return *requester_; }

private:
    template <class T>
    struct IsShared : std::false_type {};
    template <class T>
    struct IsShared<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    struct RefTarget {
        using type = void;
    };
    template <class T>
    struct RefTarget<Ref<T>> {
        using type = T;
    };

    const void* TakePayload(const std::type_info& type);
    std::shared_ptr<void> Resolve(const std::type_info& type, std::string_view name);
    void* ResolveRef(const std::type_info& type, std::string_view name, std::shared_ptr<LifeToken>& life);
    [[noreturn]] void ThrowNoPayload(const std::type_info& type) const;

    InjectionBinder* binder_;
    const std::type_info* requester_;
    std::span<const PayloadValue> payload_;
    std::uint32_t usedPayload_ = 0;
};

// ---- Template bodies

template <class T>
void Injector::Get(T& out, std::string_view name) {
    if (name.empty()) {
        if (const void* value = TakePayload(typeid(T))) {
            out = *static_cast<const T*>(value);
            return;
        }
    }
    if constexpr (IsShared<T>::value) {
        using I = typename T::element_type;
        out = std::static_pointer_cast<I>(Resolve(typeid(I), name));
    } else if constexpr (!std::is_void_v<typename RefTarget<T>::type>) {
        using I = typename RefTarget<T>::type;
        std::shared_ptr<LifeToken> life;
        I* target = static_cast<I*>(ResolveRef(typeid(I), name, life));
        out = T(target, std::move(life));
    } else {
        ThrowNoPayload(typeid(T));
    }
}

template <class T>
void Injector::Fill(T& target, Injector& in) {
    if constexpr (requires { target.Inject(in); }) target.Inject(in);
    if constexpr (requires { target.PostConstruct(); }) target.PostConstruct();
}

}  // namespace Engine::Inject
