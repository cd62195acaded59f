/*
 * Keeps bindings in a map keyed by type and name and answers requests from it. Both resolving
 * paths start in Find, which looks here first and then among the cross-context entries of the
 * shared source. Resolve then hands out a stored value, a kept single or a newly made object,
 * while ResolveRef makes nothing and yields a pointer with its life token.
 */
#include "engine/inject/InjectionBinder.h"

namespace Engine::Inject {

InjectionBinder::InjectionBinder() : owner_(&typeid(InjectionBinder)) {}

InjectionBinder::~InjectionBinder() = default;

InjectionBinder::Entry& InjectionBinder::Reset(std::type_index type, std::string name) {
    Entry& e = entries_[Key{type, std::move(name)}];
    // Rebinding starts from a blank entry, so a kept single, a life token or the cross-context
    // flag of the earlier binding does not carry over.
    e = Entry{};
    return e;
}

InjectionBinder::Entry& InjectionBinder::EntryFor(std::type_index type, const std::string& name) {
    return entries_[Key{type, name}];
}

bool InjectionBinder::Erase(std::type_index type, std::string_view name) {
    return entries_.erase(Key{type, std::string(name)}) > 0;
}

const InjectionBinder::Entry* InjectionBinder::FindVisible(std::type_index type, std::string_view name) const {
    const Key key{type, std::string(name)};
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    if (InjectionBinder* shared = sharedSource_ ? sharedSource_() : nullptr; shared != nullptr && shared != this) {
        // An entry without the flag counts as missing here, although the shared binder holds it.
        if (auto it = shared->entries_.find(key); it != shared->entries_.end() && it->second.crossContext)
            return &it->second;
    }
    return nullptr;
}

InjectionBinder::Entry& InjectionBinder::Find(const std::type_info& type, std::string_view name,
                                              const std::type_info& requester, InjectionBinder*& owner) {
    const Key key{type, std::string(name)};
    owner = this;
    // A local entry wins whatever its kind, so one that is still Unset hides a shared binding and
    // makes Resolve throw.
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    if (InjectionBinder* shared = sharedSource_ ? sharedSource_() : nullptr; shared != nullptr && shared != this) {
        if (auto sit = shared->entries_.find(key); sit != shared->entries_.end() && sit->second.crossContext) {
            owner = shared;  // a shared single is made and injected by the context that shares it
            return sit->second;
        }
    }
    throw InjectionError("No binding for " + TypeName(type) + Named(name) + " (asked by " +
                         TypeName(requester) + ")");
}

std::shared_ptr<void> InjectionBinder::Resolve(const std::type_info& type, std::string_view name,
                                               const std::type_info& requester, std::shared_ptr<LifeToken>& life) {
    life.reset();
    const Key key{type, std::string(name)};
    InjectionBinder* owner = nullptr;
    Entry& e = Find(type, name, requester, owner);
    switch (e.kind) {
    case Kind::Unset:
        throw InjectionError("The binding for " + TypeName(type) + Named(name) + " has no target (asked by " +
                             TypeName(requester) + ")");
    case Kind::Value:
        life = e.life;
        // The token stays in `life` even when null is returned, so the caller can tell a destroyed
        // component from a null value.
        if (life && !life->alive) return nullptr;
        return e.instance;
    case Kind::Single:
        if (e.instance) return e.instance;
        break;
    case Kind::PerInjection:
        break;
    }
    // If A's Inject asks for B and B's Inject asks for A, A's entry is still marked on the second
    // request, which throws instead of recursing without end.
    if (e.making)
        throw InjectionError("Circular dependency: making " + TypeName(type) + Named(name) +
                             " needs it again (asked by " + TypeName(requester) + ")");
    e.making = true;
    std::shared_ptr<void> made;
    try {
        // Make injects through the binder it is given, so a shared object gets its dependencies
        // from the owner's bindings, not the asker's.
        made = e.make(*owner);
    } catch (...) {
        e.making = false;
        throw;
    }
    // Making may have rebound the key; look again before keeping the single.
    auto again = owner->entries_.find(key);
    // The key was unbound during the making: the requester still gets its object, but nothing is
    // kept.
    if (again == owner->entries_.end()) return made;
    again->second.making = false;
    if (again->second.kind == Kind::Single && !again->second.instance) again->second.instance = made;
    return made;
}

void* InjectionBinder::ResolveRef(const std::type_info& type, std::string_view name, const std::type_info& requester,
                                  std::shared_ptr<LifeToken>& life) {
    life.reset();
    InjectionBinder* owner = nullptr;
    const Entry& e = Find(type, name, requester, owner);
    // Nothing is made for a handle: only a component bound by reference, or a null value, has one.
    if (e.kind == Kind::Value && e.life) {
        life = e.life;
        return life->alive ? e.instance.get() : nullptr;
    }
    // This tests the pointer, not ownership: an unowned object bound by reference is non-null and
    // goes on to the throw.
    if (e.kind == Kind::Value && !e.instance) return nullptr;
    throw InjectionError("The binding for " + TypeName(type) + Named(name) +
                         " is not a component bound by reference: hold it as std::shared_ptr (asked by " +
                         TypeName(requester) + ")");
}

std::string InjectionBinder::Named(std::string_view name) {
    return name.empty() ? std::string() : " named \"" + std::string(name) + "\"";
}

}  // namespace Engine::Inject
