#include "engine/inject/InjectionBinder.h"

namespace Engine::Inject {

InjectionBinder::InjectionBinder() : owner_(&typeid(InjectionBinder)) {}

InjectionBinder::~InjectionBinder() = default;

InjectionBinder::Entry& InjectionBinder::Reset(std::type_index type, std::string name) {
    Entry& e = entries_[Key{type, std::move(name)}];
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
        if (auto it = shared->entries_.find(key); it != shared->entries_.end() && it->second.crossContext)
            return &it->second;
    }
    return nullptr;
}

std::shared_ptr<void> InjectionBinder::Resolve(const std::type_info& type, std::string_view name,
                                               const std::type_info& requester) {
    const Key key{type, std::string(name)};
    InjectionBinder* owner = this;
    Entry* found = nullptr;
    if (auto it = entries_.find(key); it != entries_.end()) {
        found = &it->second;
    } else if (InjectionBinder* shared = sharedSource_ ? sharedSource_() : nullptr;
               shared != nullptr && shared != this) {
        if (auto sit = shared->entries_.find(key); sit != shared->entries_.end() && sit->second.crossContext) {
            found = &sit->second;
            owner = shared;  // a shared single is made and injected by the context that shares it
        }
    }
    const std::string named = name.empty() ? std::string() : " named \"" + std::string(name) + "\"";
    if (found == nullptr)
        throw InjectionError("No binding for " + TypeName(type) + named + " (asked by " + TypeName(requester) + ")");

    Entry& e = *found;
    switch (e.kind) {
    case Kind::Unset:
        throw InjectionError("The binding for " + TypeName(type) + named + " has no target (asked by " +
                             TypeName(requester) + ")");
    case Kind::Value:
        return e.instance;
    case Kind::Single:
        if (e.instance) return e.instance;
        break;
    case Kind::PerInjection:
        break;
    }
    if (e.making)
        throw InjectionError("Circular dependency: making " + TypeName(type) + named + " needs it again (asked by " +
                             TypeName(requester) + ")");
    e.making = true;
    std::shared_ptr<void> made;
    try {
        made = e.make(*owner);
    } catch (...) {
        e.making = false;
        throw;
    }
    // Making may have rebound the key; look again before keeping the single.
    auto again = owner->entries_.find(key);
    if (again == owner->entries_.end()) return made;
    again->second.making = false;
    if (again->second.kind == Kind::Single && !again->second.instance) again->second.instance = made;
    return made;
}

}  // namespace Engine::Inject
