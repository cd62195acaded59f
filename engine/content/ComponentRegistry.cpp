/*
 * Looks up component registrations by name or by C++ type, both through the one table `types_`.
 */
#include "engine/content/ComponentRegistry.h"

namespace Engine {

bool ComponentRegistry::AddType(ComponentType type) { return types_.Add(std::move(type)); }

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    return types_.Find(name);
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) const {
    return types_.FindByType(type);
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
    // A class derived from a registered one does not match its base's entry.
    return FindByType(std::type_index(typeid(component)));
}

}  // namespace Engine
