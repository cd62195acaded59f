#pragma once
// The bindings of one context: which object answers for a type (and an optional
// name) when something is injected.
//
// Kinds of binding:
//   Bind<I>().To<T>()                 a new T for every injection
//   Bind<I>().To<T>().ToSingleton()   one T, made (and injected) on the first request
//   Bind<I>().ToValue(object)         the given object
//   Bind<I>().ToValue(component)      an engine component, held by a handle that
//                                     reads as gone once the component is destroyed
//   Bind<S>().ToSingleton()           a concrete type bound to itself (signals)
//   ...CrossContext()                 also seen by every other context (root context only)
// Binding a type and name again replaces the earlier binding; objects already
// injected keep what they got. Lookup: this binder first, then the shared
// bindings of the root context.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/base/Ref.h"
#include "engine/inject/InjectionError.h"
#include "engine/inject/Injector.h"

namespace Engine::Inject {

class InjectionBinder;

// Sets up one binding; returned by InjectionBinder::Bind.
template <class I>
class BindingBuilder {
public:
    // A new T (derived from I) for every injection; ToSingleton makes it one.
    template <class T>
    BindingBuilder& To();
    // One instance, made on the first request and then reused.
    BindingBuilder& ToSingleton();
    // The given object, not owned. An engine component is held by its handle: once it is
    // destroyed the binding reads as gone, and it is injected only into an Engine::Ref<I>.
    // Any other object must outlive the binding and whoever gets it.
    BindingBuilder& ToValue(I& value);
    // The given object, shared; may be null, and injections then receive null.
    BindingBuilder& ToValue(std::shared_ptr<I> value);
    // Offers the binding to every context. Only the root context shares; elsewhere this throws.
    BindingBuilder& CrossContext();

private:
    friend class InjectionBinder;
    BindingBuilder(InjectionBinder& binder, std::type_index type, std::string name)
        : binder_(binder), type_(type), name_(std::move(name)) {}

    InjectionBinder& binder_;
    std::type_index type_;
    std::string name_;
};

class InjectionBinder {
public:
    InjectionBinder();
    ~InjectionBinder();
    InjectionBinder(const InjectionBinder&) = delete;
    InjectionBinder& operator=(const InjectionBinder&) = delete;

    // ---- Binding
    // Starts a binding of I under `name`; a concrete, default-constructible I
    // starts bound to a new I per injection.
    template <class I>
    BindingBuilder<I> Bind(std::string_view name = {});
    // True when there was a binding to remove.
    template <class I>
    bool Unbind(std::string_view name = {});
    // Whether a Get of I would find a binding (here or shared by the root).
    template <class I>
    bool HasBinding(std::string_view name = {}) const;

    // ---- Resolving
    // The object bound to I; throws InjectionError (asked by this binder's owner). For a
    // component bound by reference: the component while it lives, else null; keep GetRef instead.
    template <class I>
    std::shared_ptr<I> Get(std::string_view name = {});
    // The handle of a component bound by reference (empty for a null value); throws
    // InjectionError for any other binding.
    template <class I>
    Ref<I> GetRef(std::string_view name = {});
    // Injects an existing object (its Inject, then PostConstruct).
    template <class T>
    void InjectInto(T& target);

    std::size_t BindingCount() const { return entries_.size(); }

private:
    template <class I>
    friend class BindingBuilder;
    friend class Injector;
    friend class Context;

    // ---- Set by the owning context
    // The class named as asker by Get.
    void SetOwner(const std::type_info& owner) { owner_ = &owner; }
    // Whether CrossContext is allowed here (the root context).
    void SetShares(bool shares) { shares_ = shares; }
    // Where shared bindings are looked up; returns null when there is none.
    void SetSharedSource(std::function<InjectionBinder*()> source) { sharedSource_ = std::move(source); }

    enum class Kind { Unset, Value, Single, PerInjection };

    struct Entry {
        Kind kind = Kind::Unset;
        bool crossContext = false;
        bool making = false;  // under construction: a request now is a cycle
        std::shared_ptr<void> instance;
        std::shared_ptr<LifeToken> life;  // set for a component bound by reference
        std::shared_ptr<void> (*make)(InjectionBinder&) = nullptr;
    };

    struct Key {
        std::type_index type;
        std::string name;
        auto operator<=>(const Key&) const = default;
    };

    template <class I, class T>
    static std::shared_ptr<void> Make(InjectionBinder& binder);

    Entry& Reset(std::type_index type, std::string name);
    Entry& EntryFor(std::type_index type, const std::string& name);
    bool Erase(std::type_index type, std::string_view name);
    const Entry* FindVisible(std::type_index type, std::string_view name) const;
    // The entry seen under (type, name) and the binder that makes for it; throws when there is none.
    Entry& Find(const std::type_info& type, std::string_view name, const std::type_info& requester,
                InjectionBinder*& owner);
    static std::string Named(std::string_view name);
    // `life` receives the token of a component bound by reference (else it is cleared).
    std::shared_ptr<void> Resolve(const std::type_info& type, std::string_view name, const std::type_info& requester,
                                  std::shared_ptr<LifeToken>& life);
    // The target and token of a component bound by reference; throws for other bindings.
    void* ResolveRef(const std::type_info& type, std::string_view name, const std::type_info& requester,
                     std::shared_ptr<LifeToken>& life);

    std::map<Key, Entry> entries_;
    const std::type_info* owner_;
    bool shares_ = false;
    std::function<InjectionBinder*()> sharedSource_;
};

// ---- Template bodies

template <class I>
template <class T>
BindingBuilder<I>& BindingBuilder<I>::To() {
    static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>, "the target must derive from the bound type");
    static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "the target is made by the binder: it needs a default constructor");
    auto& e = binder_.EntryFor(type_, name_);
    e.make = &InjectionBinder::Make<I, T>;
    e.instance.reset();
    e.life.reset();
    if (e.kind != InjectionBinder::Kind::Single) e.kind = InjectionBinder::Kind::PerInjection;
    return *this;
}

template <class I>
BindingBuilder<I>& BindingBuilder<I>::ToSingleton() {
    auto& e = binder_.EntryFor(type_, name_);
    if (e.make == nullptr)
        throw InjectionError("ToSingleton: " + TypeName(typeid(I)) + " has no type to make (use To<T>() first)");
    e.kind = InjectionBinder::Kind::Single;
    return *this;
}

template <class I>
BindingBuilder<I>& BindingBuilder<I>::ToValue(I& value) {
    // A component's life token goes with it, so the binding never hands out a dead one.
    std::shared_ptr<LifeToken> life;
    if constexpr (std::is_base_of_v<Component, I>) {
        life = static_cast<Component&>(value).SelfRef().Token();
    } else if constexpr (std::is_polymorphic_v<I>) {
        if (auto* component = dynamic_cast<Component*>(&value)) life = component->SelfRef().Token();
    }
    // Aliasing an empty owner: the pointer is carried, nothing is owned.
    ToValue(std::shared_ptr<I>(std::shared_ptr<void>(), &value));
    binder_.EntryFor(type_, name_).life = std::move(life);
    return *this;
}

template <class I>
BindingBuilder<I>& BindingBuilder<I>::ToValue(std::shared_ptr<I> value) {
    auto& e = binder_.EntryFor(type_, name_);
    e.kind = InjectionBinder::Kind::Value;
    e.make = nullptr;
    e.instance = std::move(value);
    e.life.reset();
    return *this;
}

template <class I>
BindingBuilder<I>& BindingBuilder<I>::CrossContext() {
    if (!binder_.shares_)
        throw InjectionError("CrossContext: only the root context shares bindings (" + TypeName(typeid(I)) +
                             " in " + TypeName(*binder_.owner_) + ")");
    binder_.EntryFor(type_, name_).crossContext = true;
    return *this;
}

template <class I>
BindingBuilder<I> InjectionBinder::Bind(std::string_view name) {
    Reset(typeid(I), std::string(name));
    BindingBuilder<I> builder(*this, typeid(I), std::string(name));
    if constexpr (std::is_default_constructible_v<I> && !std::is_abstract_v<I>) builder.template To<I>();
    return builder;
}

template <class I>
bool InjectionBinder::Unbind(std::string_view name) {
    return Erase(typeid(I), name);
}

template <class I>
bool InjectionBinder::HasBinding(std::string_view name) const {
    return FindVisible(typeid(I), name) != nullptr;
}

template <class I>
std::shared_ptr<I> InjectionBinder::Get(std::string_view name) {
    std::shared_ptr<LifeToken> life;
    return std::static_pointer_cast<I>(Resolve(typeid(I), name, *owner_, life));
}

template <class I>
Ref<I> InjectionBinder::GetRef(std::string_view name) {
    std::shared_ptr<LifeToken> life;
    // The binding stored the pointer as an I*, so the cast back is exact.
    I* target = static_cast<I*>(ResolveRef(typeid(I), name, *owner_, life));
    return Ref<I>(target, std::move(life));
}

template <class T>
void InjectionBinder::InjectInto(T& target) {
    Injector in(*this, typeid(target));
    Injector::Fill(target, in);
}

template <class I, class T>
std::shared_ptr<void> InjectionBinder::Make(InjectionBinder& binder) {
    auto made = std::make_shared<T>();
    binder.InjectInto(*made);
    // Erase through I so that a cast back to I finds the right address.
    return std::shared_ptr<void>(std::shared_ptr<I>(std::move(made)));
}

}  // namespace Engine::Inject
