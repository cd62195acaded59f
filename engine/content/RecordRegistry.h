#pragma once
// Record types (configuration records, settings) known to data files by name.
// A record file names its type; the registered C++ type reads it through its
// `void Describe(FieldVisitor&)` member. One line per type:
//
//   registry.Add<GameConfig>("GameConfig");
//
// Data: {"record": "GameConfig", "fields": {"speed": 2.5, "levels": [1, 2, 3]}}
//
// Polymorphic records: a type added with its bases is also read wherever one of
// them is asked for (a field of a base type, LoadAsset<Base>); the file's type
// name decides the class. Bases may be abstract. Every request for one file
// hands out the same object, whichever of its types is asked.
//
//   registry.Add<HoldTool, ToolBase>("HoldTool");
//
// A record type with a member `void OnAfterRead()` has it called once its
// fields are read (and its references resolved), before anyone sees it.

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

// A base a record type can be read as: the pointer to the base part of a record of the type.
struct RecordBase {
    std::type_index type;
    std::shared_ptr<const void> (*upcast)(std::shared_ptr<const void> record);
};

struct RecordType {
    std::string name;
    std::type_index type;
    std::shared_ptr<void> (*create)();
    void (*describe)(void* record, FieldVisitor& visitor);
    void (*afterRead)(void* record);  // OnAfterRead, or nullptr
    std::vector<RecordBase> bases;

    // Whether a record of this type reads as `asked` (itself or one of its bases).
    bool ReadsAs(std::type_index asked) const;
    // The record (of this type) as `asked`, for a type it ReadsAs; nullptr otherwise.
    std::shared_ptr<const void> As(std::shared_ptr<const void> record, std::type_index asked) const;
};

class RecordRegistry {
public:
    // Adds T under `name`, readable also as each of `Bases`; same rules as
    // ComponentRegistry::Add (refusals are logged, false).
    template <class T, class... Bases>
    bool Add(std::string name);

    const RecordType* Find(std::string_view name) const;
    const RecordType* FindByType(std::type_index type) const;
    // Whether files give objects of `type`: a record type or a base of one.
    bool IsReadable(std::type_index type) const;
    std::size_t Count() const { return types_.Count(); }

private:
    bool AddType(RecordType type);

    NamedTypeTable<RecordType> types_{"RecordRegistry", "record"};
    std::vector<std::type_index> bases_;
};

// ---- Template bodies

template <class T>
concept AfterReadHook = requires(T& t) { t.OnAfterRead(); };

template <class T, class... Bases>
bool RecordRegistry::Add(std::string name) {
    static_assert(Describable<T>, "record types have a Describe (see FieldVisitor.h)");
    static_assert(std::is_default_constructible_v<T>, "record types are default-constructible");
    static_assert((std::is_base_of_v<Bases, T> && ...), "a record type's bases are its base classes");
    void (*afterRead)(void*) = nullptr;
    if constexpr (AfterReadHook<T>) afterRead = [](void* r) { static_cast<T*>(r)->OnAfterRead(); };
    return AddType(RecordType{
        std::move(name),
        std::type_index(typeid(T)),
        []() -> std::shared_ptr<void> { return std::make_shared<T>(); },
        [](void* r, FieldVisitor& v) { DescribeFields(*static_cast<T*>(r), v); },
        afterRead,
        {RecordBase{std::type_index(typeid(Bases)), [](std::shared_ptr<const void> r) -> std::shared_ptr<const void> {
             return std::static_pointer_cast<const Bases>(std::static_pointer_cast<const T>(std::move(r)));
         }}...},
    });
}

}  // namespace Engine
