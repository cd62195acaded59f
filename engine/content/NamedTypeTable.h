#pragma once
// The table behind the component and record registries: entries known both by
// a data name and by their C++ type, each at most once.

#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/Log.h"

namespace Engine {

// `Entry` has a `std::string name` and a `std::type_index type`.
template <class Entry>
class NamedTypeTable {
public:
    // `owner` and `kind` name the registry in error lines ("ComponentRegistry", "component").
    NamedTypeTable(const char* owner, const char* kind) : owner_(owner), kind_(kind) {}

    // Adding the same pair again does nothing; a name or type taken by another entry is refused (logged).
    bool Add(Entry entry) {
        const auto byName = byName_.find(entry.name);
        const auto byType = byType_.find(entry.type);
        if (byName != byName_.end() && byType != byType_.end() && byName->second == byType->second) return true;
        if (byName != byName_.end()) {
            Log::Error(fmt::format("{}: the name '{}' is taken by another {} type", owner_, entry.name, kind_));
            return false;
        }
        if (byType != byType_.end()) {
            Log::Error(fmt::format("{}: '{}' is already registered as '{}'", owner_, entry.name,
                                   entries_[byType->second].name));
            return false;
        }
        const std::size_t index = entries_.size();
        byName_.emplace(entry.name, index);
        byType_.emplace(entry.type, index);
        entries_.push_back(std::move(entry));
        return true;
    }

    const Entry* Find(std::string_view name) const {
        const auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : &entries_[it->second];
    }

    const Entry* FindByType(std::type_index type) const {
        const auto it = byType_.find(type);
        return it == byType_.end() ? nullptr : &entries_[it->second];
    }

    std::size_t Count() const { return entries_.size(); }

private:
    const char* owner_;
    const char* kind_;
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    std::map<std::type_index, std::size_t> byType_;
};

}  // namespace Engine
