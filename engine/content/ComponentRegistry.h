#pragma once
// Component types known to templates and scenes by name. Each type is added
// once with one line; its fields come from its `void Describe(FieldVisitor&)`
// member (see FieldVisitor.h; a type without fields needs none).
//
// Each library adds its own types in one function the application calls at start:
//
//   void RegisterUiComponents(Engine::ComponentRegistry& registry) {
//       registry.Add<Button>("Button");
//       registry.Add<Image>("Image");
//   }
//
// Templates then write {"type": "Button", "fields": {"interactable": true}}.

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
#include "engine/core/Component.h"

namespace Engine {

struct ComponentType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)();
    // Visits the fields of a component of exactly this type.
    void (*describe)(Component& component, FieldVisitor& visitor);
};

class ComponentRegistry {
public:
    // ---- Registration
    // Adds T under `name`. Adding the same pair again does nothing; a name or a type
    // already taken by another registration is refused with a logged error (false).
    template <class T>
    bool Add(std::string name);

    // ---- Lookup
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* FindByType(std::type_index type) const;
    // The registration of the component's exact dynamic type, or nullptr.
    const ComponentType* TypeOf(const Component& component) const;
    std::size_t Count() const { return types_.Count(); }

private:
    bool AddType(ComponentType type);

    NamedTypeTable<ComponentType> types_{"ComponentRegistry", "component"};
};

// ---- Template bodies

template <class T>
bool ComponentRegistry::Add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "registered types derive from Engine::Component");
    static_assert(std::is_default_constructible_v<T>, "registered components are default-constructible");
    return AddType(ComponentType{
        std::move(name),
        std::type_index(typeid(T)),
        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
        [](Component& c, FieldVisitor& v) {
            if constexpr (Describable<T>) DescribeFields(static_cast<T&>(c), v);
            (void)c;
            (void)v;
        },
    });
}

}  // namespace Engine
