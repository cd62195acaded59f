/*
 * Keeps the tree of game objects: who owns whom, which objects are active, and lookups by name or
 * path. A move takes the owning pointer out of one list and puts it into another, then refreshes
 * the transform, the hierarchy version and the active state, in that order. Activation runs from
 * parent to child and calls hooks on the way, and those may change the tree under the walk. Along
 * the way the code bumps the world's Drawn counter and objectsRevision_ to note what changed.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/core/Scene.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world),
      name_(std::move(name)),
      id_(world.nextObjectId_++),
      token_(std::make_shared<LifeToken>()),
      transform_(*this) {}

GameObject::~GameObject() {
    token_->alive = false;
    // Children first, then own components (their destructors may look at the owner).
    children_.clear();
    // Left to the members' own destruction, components_ would go before children_, since it is
    // declared after it.
    components_.clear();
}

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    ++world_.objectsRevision_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (parent_ != nullptr) parent_->transform_.MarkLayoutDirty();  // layouts place active children only
    // A root counts as having an active parent only when it is in a scene; without one it stays
    // inactive.
    RecomputeActive(parent_ == nullptr ? scene_ != nullptr : parent_->activeInHierarchy_);
}

bool GameObject::IsDestroying() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
        if (o->destroyRequested_) return true;
    return false;
}

void GameObject::RecomputeActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    world_.Drawn().Bump();
    ++world_.objectsRevision_;
    const World::WalkScope walk(world_, *this);
    // Set before the hooks run, so they see the new state and a SetActive made inside a hook is
    // compared with it.
    activeInHierarchy_ = now;
    // Index loops: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now)
            world_.ActivateComponent(c);
        else
            world_.DeactivateComponent(c);
        if (activeInHierarchy_ != now) return;  // a hook flipped us back; that call finished the walk
    }
    // A hook may move a child away mid-walk, shifting the next one under the index:
    // walk again until every child agrees with us (a few passes at most).
    for (int pass = 0; pass < 8; ++pass) {
        bool settled = true;
        for (std::size_t i = 0; i < children_.size(); ++i) {
            GameObject& child = *children_[i];
            if (child.activeInHierarchy_ == (activeInHierarchy_ && child.activeSelf_)) continue;
            settled = false;
            // Passes the member and not `now`, since a child's hook may have changed this object
            // in the meantime.
            child.RecomputeActive(activeInHierarchy_);
        }
        if (settled) break;
    }
}

Component& GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and list entry are in place before activation, so the hooks can use the owner and find
    // the component through GetComponent. On an inactive object it is only stored, and
    // RecomputeActive activates it later.
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_.Drawn().Bump();
    if (activeInHierarchy_) {
        const World::WalkScope walk(world_, *this);
        world_.ActivateComponent(c);
    }
    return c;
}

GameObject* GameObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::SiblingIndex() const {
    // Precondition: an object without a parent must be in a scene.
    const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    const int from = SiblingIndex();
    if (from < 0) return;
    ++world_.objectsRevision_;
    const int last = static_cast<int>(list.size()) - 1;
    // The index is the place in the finished list, not a gap in the old one. Moving A from 0 to 2
    // in A B C D first leaves B C D, then inserts before D, giving B C A D with A at 2. Larger
    // values are clamped to the last place, which SetAsLastSibling uses.
    const int to = std::clamp(index, 0, last);
    if (to == from) return;
    world_.Drawn().Bump();
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    if (parent_ != nullptr) parent_->transform_.MarkLayoutDirty();  // layouts place in sibling order
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes one path segment per turn. For "a/b" the first turn finds child a and cuts the path to
// "b", which has no slash and so ends the loop. Among siblings with the same name the first is
// taken, with no return to the others if a later segment fails. An empty path gives nullptr.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (GameObject* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

// True for the object itself too, which is how SetParent also refuses to put an object under
// itself.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return *o;
}

std::string GameObject::Path() const {
    if (parent_ == nullptr) return name_;
    return parent_->Path() + "/" + name_;
}

void GameObject::NoteHierarchyChange() {
    ++hierarchyVersion_;
    for (auto& c : children_) c->NoteHierarchyChange();
}

// Hands ownership to the caller, who must store it or the child is destroyed. scene_ is left as it
// was, since SetParent needs it to file a new root.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

// Reads dying_, not the destroyRequested_ that IsDestroying goes by, so an object with only a
// request pending can still be moved.
bool GameObject::IsDying() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
        if (o->dying_) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (IsDying() || (parent != nullptr && parent->IsDying())) {
        // The destruction walks the tree as it was; it frees what it began with.
        Log::Error("SetParent of '" + name_ + "' refused: it or its new parent is being destroyed");
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before the move, while the old parent still determines the world placement.
    const Vec3 worldPos = transform_.Position();
    const float worldRot = transform_.Rotation();
    const Vec3 worldScale = transform_.LossyScale();

    std::unique_ptr<GameObject> self;
    if (parent_ != nullptr) {
        parent_->transform_.MarkLayoutDirty();
        self = parent_->DetachChild(this);
    } else if (scene_ != nullptr) {
        auto& roots = scene_->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [this](const auto& r) { return r.get() == this; });
        if (it == roots.end()) return;
        self = std::move(*it);
        roots.erase(it);
    }
    if (!self) return;
    world_.Drawn().Bump();
    ++world_.objectsRevision_;

    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
        SetSceneRecursive(parent->scene_);
    } else {
        parent_ = nullptr;
        scene_->roots_.push_back(std::move(self));
    }
    transform_.ParentChanged();
    NoteHierarchyChange();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        // Local scale is the world scale divided by the new parent's: 2 under a parent of scale 4
        // becomes 0.5. On an axis where the parent's scale is 0 the world value is stored
        // undivided.
        const Vec3 parentScale = parent_ != nullptr ? parent_->transform_.LossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_.SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                  safeDiv(worldScale.z, parentScale.z)});
    }
    // Comes last, so hooks run with the object already in its new place. Leaving an inactive
    // parent to become a root activates the object if its own flag is on.
    RecomputeActive(parent_ == nullptr ? true : parent_->activeInHierarchy_);
}

}  // namespace Engine
