#pragma once
// Serialized fields of components and records, as one visitor over typed slots.
// A type lists its fields once, in a member `void Describe(FieldVisitor&)`;
// readers (templates, scenes, records) and any later writer walk that list.
//
//   struct Mover : Engine::Component {
//       float speed = 1.0f;
//       Mood mood = Mood::Happy;                 // enum, written by name
//       std::vector<Engine::Vec2> stops;
//       Engine::Ref<Engine::GameObject> target;  // object in the same template/scene, by path
//       Engine::Ref<Engine::Button> button;      // component in the same template/scene, by path
//       Engine::AssetRef<Engine::Sprite> look;   // asset, by resource path or "asset@bundle"
//       void Describe(Engine::FieldVisitor& v) {
//           v.Field("speed", speed).Field("mood", mood).Field("stops", stops)
//            .Field("target", target).Field("button", button).Field("look", look);
//       }
//   };
//
// Enums are written by name; declare the names next to the enum, found by ADL:
//   inline std::span<const Engine::EnumName<Mood>> EnumNames(Mood) {
//       static constexpr Engine::EnumName<Mood> names[] = {{"Happy", Mood::Happy}, {"Sad", Mood::Sad}};
//       return names;
//   }
//
// Field kinds: int, float, double, bool, std::string, Color, Vec2, Vec3, Rect,
// named enums, std::vector of any kind, nested structs with their own Describe,
// Ref<GameObject>, Ref<T> for a component type T, AssetRef<T>.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace Engine {

class FieldVisitor;

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// ---- Typed slots: what a visitor sees of one field

struct FieldSlot;

// A named enum: the table of names and a way to read and write the value as a table index.
struct EnumSlot {
    void* target;
    std::size_t count;
    std::string_view (*nameAt)(std::size_t index);
    std::size_t (*get)(const void* target);  // `count` when the value has no name
    void (*set)(void* target, std::size_t index);
};

// A std::vector of any field kind. `element` hands slot i to `fn` (vector<bool> needs a proxy).
struct ListSlot {
    void* target;
    std::size_t (*size)(const void* target);
    void (*resize)(void* target, std::size_t size);
    void (*element)(void* target, std::size_t index, void* context, void (*fn)(void* context, const FieldSlot& slot));
};

// A nested struct with its own Describe.
struct StructSlot {
    void* target;
    void (*describe)(void* target, FieldVisitor& visitor);
};

// A reference to an object of the same template or scene.
struct ObjectRefSlot {
    Ref<GameObject>* target;
};

// A reference to a component of the same template or scene; `assign` refuses a component of another type.
struct ComponentRefSlot {
    void* target;
    std::type_index type;
    bool (*assign)(void* target, Component& component);
    void (*clear)(void* target);
};

// A reference to an asset; `assign` takes the loaded asset of exactly `type`.
struct AssetSlot {
    void* target;
    AssetAddress* address;
    std::type_index type;
    void (*assign)(void* target, std::shared_ptr<const void> asset);
};

struct FieldSlot {
    std::variant<int*, float*, double*, bool*, std::string*, Color*, Vec2*, Vec3*, Rect*, EnumSlot, ListSlot,
                 StructSlot, ObjectRefSlot, ComponentRefSlot, AssetSlot>
        value;
};

// ---- Which C++ types are fields

// A member `void Describe(FieldVisitor&)`, or a free `void Describe(T&, FieldVisitor&)`
// found by ADL (for plain data types that should not know the visitor).
template <class T>
concept MemberDescribable = requires(T& t, FieldVisitor& v) { t.Describe(v); };
template <class T>
concept FreeDescribable = requires(T& t, FieldVisitor& v) { Describe(t, v); };
template <class T>
concept Describable = MemberDescribable<T> || FreeDescribable<T>;

// Calls the type's Describe, member or free.
template <Describable T>
void DescribeFields(T& value, FieldVisitor& visitor);

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

template <class T>
FieldSlot MakeFieldSlot(T& value);

// ---- The visitor

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // One line per field in Describe; chains.
    template <class T>
    FieldVisitor& Field(std::string_view name, T& value) {
        Visit(name, MakeFieldSlot(value));
        return *this;
    }

protected:
    virtual void Visit(std::string_view name, const FieldSlot& slot) = 0;
};

// ---- Slot makers (template bodies)

namespace FieldDetail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {
    using Target = T;
};

template <class E>
EnumSlot MakeEnum(E& value) {
    return EnumSlot{
        &value,
        EnumNames(E{}).size(),
        [](std::size_t i) { return EnumNames(E{})[i].name; },
        [](const void* t) {
            const auto names = EnumNames(E{});
            const E v = *static_cast<const E*>(t);
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i].value == v) return i;
            return names.size();
        },
        [](void* t, std::size_t i) { *static_cast<E*>(t) = EnumNames(E{})[i].value; },
    };
}

template <class V>
ListSlot MakeList(V& list) {
    using Element = typename V::value_type;
    return ListSlot{
        &list,
        [](const void* t) { return static_cast<const V*>(t)->size(); },
        [](void* t, std::size_t n) { static_cast<V*>(t)->resize(n); },
        [](void* t, std::size_t i, void* context, void (*fn)(void*, const FieldSlot&)) {
            auto& v = *static_cast<V*>(t);
            if constexpr (std::is_same_v<Element, bool>) {
                bool proxy = v[i];
                fn(context, MakeFieldSlot(proxy));
                v[i] = proxy;
            } else {
                fn(context, MakeFieldSlot(v[i]));
            }
        },
    };
}

}  // namespace FieldDetail

template <Describable T>
void DescribeFields(T& value, FieldVisitor& visitor) {
    if constexpr (MemberDescribable<T>)
        value.Describe(visitor);
    else
        Describe(value, visitor);
}

template <class T>
FieldSlot MakeFieldSlot(T& value) {
    using namespace FieldDetail;
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                  std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, Color> ||
                  std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Rect>) {
        return FieldSlot{&value};
    } else if constexpr (NamedEnum<T>) {
        return FieldSlot{MakeEnum(value)};
    } else if constexpr (IsVector<T>::value) {
        return FieldSlot{MakeList(value)};
    } else if constexpr (std::is_same_v<T, Ref<GameObject>>) {
        return FieldSlot{ObjectRefSlot{&value}};
    } else if constexpr (IsRef<T>::value) {
        using C = typename IsRef<T>::Target;
        static_assert(std::is_base_of_v<Component, C>, "Ref fields point at GameObject or a Component type");
        return FieldSlot{ComponentRefSlot{
            &value,
            std::type_index(typeid(C)),
            [](void* t, Component& c) {
                auto* typed = dynamic_cast<C*>(&c);
                if (typed == nullptr) return false;
                *static_cast<Ref<C>*>(t) = c.SelfRef<C>();
                return true;
            },
            [](void* t) { static_cast<Ref<C>*>(t)->Reset(); },
        }};
    } else if constexpr (IsAssetRef<T>::value) {
        using A = typename IsAssetRef<T>::Target;
        return FieldSlot{AssetSlot{
            &value,
            &value.address,
            std::type_index(typeid(A)),
            [](void* t, std::shared_ptr<const void> asset) {
                static_cast<AssetRef<A>*>(t)->asset = std::static_pointer_cast<const A>(std::move(asset));
            },
        }};
    } else if constexpr (Describable<T>) {
        return FieldSlot{StructSlot{&value, [](void* t, FieldVisitor& v) { DescribeFields(*static_cast<T*>(t), v); }}};
    } else {
        static_assert(sizeof(T) == 0, "not a field kind: see FieldVisitor.h");
    }
}

}  // namespace Engine
