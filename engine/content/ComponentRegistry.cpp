#include "engine/content/ComponentRegistry.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Engine {

bool ComponentRegistry::AddType(ComponentType type) {
    const auto byName = byName_.find(type.name);
    const auto byType = byType_.find(type.type);
    if (byName != byName_.end() && byType != byType_.end() && byName->second == byType->second) return true;
    if (byName != byName_.end()) {
        Log::Error(fmt::format("ComponentRegistry: the name '{}' is taken by another component type", type.name));
        return false;
    }
    if (byType != byType_.end()) {
        Log::Error(fmt::format("ComponentRegistry: '{}' is already registered as '{}'", type.name,
                               types_[byType->second].name));
        return false;
    }
    const std::size_t index = types_.size();
    byName_.emplace(type.name, index);
    byType_.emplace(type.type, index);
    types_.push_back(std::move(type));
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &types_[it->second];
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : &types_[it->second];
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
    return FindByType(std::type_index(typeid(component)));
}

}  // namespace Engine
