#include "engine/content/RecordRegistry.h"

namespace Engine {

bool RecordRegistry::AddType(RecordType type) { return types_.Add(std::move(type)); }

const RecordType* RecordRegistry::Find(std::string_view name) const {
    return types_.Find(name);
}

const RecordType* RecordRegistry::FindByType(std::type_index type) const {
    return types_.FindByType(type);
}

}  // namespace Engine
