/*
 * Keeps record types for lookup by data name or C++ type, and hands out a record as its own type
 * or one of its listed bases.
 */
#include "engine/content/RecordRegistry.h"

#include <algorithm>

namespace Engine {

bool RecordType::ReadsAs(std::type_index asked) const {
    if (asked == type) return true;
    return std::any_of(bases.begin(), bases.end(), [&](const RecordBase& b) { return b.type == asked; });
}

std::shared_ptr<const void> RecordType::As(std::shared_ptr<const void> record, std::type_index asked) const {
    if (asked == type) return record;
    // The upcast may return a different address than the record's own, as a base part can sit at
    // an offset.
    for (const auto& b : bases)
        if (b.type == asked) return b.upcast(std::move(record));
    return nullptr;
}

bool RecordRegistry::AddType(RecordType type) {
    // Copied out first because type is moved into the table; a refused type leaves bases_
    // unchanged.
    std::vector<std::type_index> bases;
    for (const auto& b : type.bases) bases.push_back(b.type);
    if (!types_.Add(std::move(type))) return false;
    for (const auto& b : bases)
        if (std::find(bases_.begin(), bases_.end(), b) == bases_.end()) bases_.push_back(b);
    return true;
}

const RecordType* RecordRegistry::Find(std::string_view name) const {
    return types_.Find(name);
}

const RecordType* RecordRegistry::FindByType(std::type_index type) const {
    return types_.FindByType(type);
}

bool RecordRegistry::IsReadable(std::type_index type) const {
    return types_.FindByType(type) != nullptr || std::find(bases_.begin(), bases_.end(), type) != bases_.end();
}

}  // namespace Engine
