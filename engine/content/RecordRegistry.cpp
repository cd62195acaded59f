#include "engine/content/RecordRegistry.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Engine {

bool RecordRegistry::AddType(RecordType type) {
    const auto byName = byName_.find(type.name);
    const auto byType = byType_.find(type.type);
    if (byName != byName_.end() && byType != byType_.end() && byName->second == byType->second) return true;
    if (byName != byName_.end()) {
        Log::Error(fmt::format("RecordRegistry: the name '{}' is taken by another record type", type.name));
        return false;
    }
    if (byType != byType_.end()) {
        Log::Error(fmt::format("RecordRegistry: '{}' is already registered as '{}'", type.name,
                               types_[byType->second].name));
        return false;
    }
    const std::size_t index = types_.size();
    byName_.emplace(type.name, index);
    byType_.emplace(type.type, index);
    types_.push_back(std::move(type));
    return true;
}

const RecordType* RecordRegistry::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &types_[it->second];
}

const RecordType* RecordRegistry::FindByType(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : &types_[it->second];
}

}  // namespace Engine
