#pragma once
// A game object: a named node of a scene tree with a transform and components.
// The tree owns its objects (a parent owns its children, a scene its roots);
// everything else holds a Ref. Objects are created and destroyed through the
// World; Destroy takes effect at the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/base/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;
class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // ---- Identity
    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Unique for the run; never reused.
    std::int64_t InstanceId() const { return id_; }
    Ref<GameObject> SelfRef() { return {this, token_}; }

    // ---- Activation: an object is active in the hierarchy when it and every parent are active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // True once Destroy was asked for this object or a parent; it still answers until the frame ends.
    bool IsDestroying() const;

    // ---- Hierarchy
    GameObject* Parent() const { return parent_; }
    // Moves under `parent` (nullptr: a root of the same scene). With
    // worldPositionStays the world placement is kept, else the local one.
    // Refused (logged) while this object or `parent` is being destroyed.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a descendant by "a/b/c" path; inactive ones too.
    GameObject* Find(std::string_view nameOrPath) const;
    // The first descendant (depth first, sibling order) with the name; inactive ones too.
    GameObject* FindDeep(std::string_view name) const;
    bool IsChildOf(const GameObject& ancestor) const;
    GameObject& Root();
    Scene* GetScene() const { return scene_; }
    World& GetWorld() const { return world_; }
    // "Root/Child/Leaf" from the scene root.
    std::string Path() const;
    // Counts changes above this object that its components may keep answers about: it or a
    // parent moved to another parent, or a component ruling a subtree (a canvas group) changed
    // and said so through NoteHierarchyChange on its object.
    std::uint32_t HierarchyVersion() const { return hierarchyVersion_; }
    // Counts a change for this object and every one below it.
    void NoteHierarchyChange();

    // ---- Transform
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // ---- Components
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // Self first, then descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Self first, then each parent.
    template <class T>
    T* GetComponentInParent() const;
    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const { return components_[index].get(); }
    // Adds an already made component (used by template instantiation).
    Component& AddComponentInstance(std::unique_ptr<Component> component);

private:
    friend class World;
    friend class Scene;
    friend class SceneManager;

    void RecomputeActive(bool parentActive);
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    void SetSceneRecursive(Scene* scene);
    // True while this object or a parent is in the middle of its destruction.
    bool IsDying() const;

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::int64_t id_;
    std::shared_ptr<LifeToken> token_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool dying_ = false;  // its destruction has begun
    std::uint32_t hierarchyVersion_ = 0;
};

// ---- Template bodies

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponentInstance(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace Engine
