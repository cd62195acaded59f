#pragma once
// Record types (configuration records, settings) known to data files by name.
// A record file names its type; the registered C++ type reads it through its
// `void Describe(FieldVisitor&)` member. One line per type:
//
//   registry.Add<GameConfig>("GameConfig");
//
// Data: {"record": "GameConfig", "fields": {"speed": 2.5, "levels": [1, 2, 3]}}

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/content/NamedTypeTable.h"

namespace Engine {

struct RecordType {
    std::string name;
    std::type_index type;
    std::shared_ptr<void> (*create)();
    void (*describe)(void* record, FieldVisitor& visitor);
};

class RecordRegistry {
public:
    // Adds T under `name`; same rules as ComponentRegistry::Add (refusals are logged, false).
    template <class T>
    bool Add(std::string name);

    const RecordType* Find(std::string_view name) const;
    const RecordType* FindByType(std::type_index type) const;
    std::size_t Count() const { return types_.Count(); }

private:
    bool AddType(RecordType type);

    NamedTypeTable<RecordType> types_{"RecordRegistry", "record"};
};

// ---- Template bodies

template <class T>
bool RecordRegistry::Add(std::string name) {
    static_assert(Describable<T>, "record types have a Describe (see FieldVisitor.h)");
    static_assert(std::is_default_constructible_v<T>, "record types are default-constructible");
    return AddType(RecordType{
        std::move(name),
        std::type_index(typeid(T)),
        []() -> std::shared_ptr<void> { return std::make_shared<T>(); },
        [](void* r, FieldVisitor& v) { DescribeFields(*static_cast<T*>(r), v); },
    });
}

}  // namespace Engine
