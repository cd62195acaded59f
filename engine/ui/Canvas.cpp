#include "engine/ui/Canvas.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTree.h"

namespace Engine {

namespace {

// Parents before children, so a group sizes a child before the child's own group places its children.
void ApplyLayouts(GameObject& o) {
    if (!o.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (c->IsDestroyed() || !c->Enabled()) continue;
        auto* u = UiBehaviour::From(c);
        if (u != nullptr && u->Kind() == UiKind::LayoutGroup) static_cast<LayoutGroup*>(u)->SetLayout();
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) ApplyLayouts(*o.Child(i));
}

// The same for the groups whose layout marks are set, going down only where a mark lies below.
// Marks of an inactive subtree stay: its groups mark themselves again when switched on.
void ApplyMarkedLayouts(GameObject& o) {
    if (!o.ActiveInHierarchy()) return;
    Transform& t = o.GetTransform();
    if (t.LayoutDirty()) {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            Component* c = o.ComponentAt(i);
            if (c->IsDestroyed() || !c->Enabled()) continue;
            auto* u = UiBehaviour::From(c);
            if (u != nullptr && u->Kind() == UiKind::LayoutGroup) static_cast<LayoutGroup*>(u)->SetLayout();
        }
        // After the placing: placing a child marks this object again.
        t.ClearLayoutDirty();
    }
    if (!t.LayoutDirtyBelow()) return;
    t.ClearLayoutDirtyBelow();
    for (std::size_t i = 0; i < o.ChildCount(); ++i) ApplyMarkedLayouts(*o.Child(i));
}

void UpdateRootCanvases(GameObject& o) {
    if (!o.ActiveInHierarchy()) return;
    if (Canvas* c = UiTree::EnabledComponent<Canvas>(o)) {
        c->UpdateLayout();
        return;
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) UpdateRootCanvases(*o.Child(i));
}

}  // namespace

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting_) return sortingOrder_;
    for (const GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent()) {
        if (const Canvas* c = UiTree::EnabledComponent<Canvas>(*o)) return c->EffectiveSortingOrder();
    }
    return sortingOrder_;
}

bool Canvas::IsRootCanvas() const {
    for (const GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent())
        if (UiTree::EnabledComponent<Canvas>(*o) != nullptr) return false;
    return true;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent())
        if (Canvas* c = UiTree::EnabledComponent<Canvas>(*o)) root = c;
    return *root;
}

void Canvas::SetScaleFactor(float factor) {
    scaleFactor_ = factor > 0.0f ? factor : 1.0f;
    if (IsActiveAndEnabled()) ApplyScreenSize();
}

void Canvas::Awake() { GetTransform().MakeRect(); }

void Canvas::OnEnable() { ApplyScreenSize(); }

void Canvas::LateUpdate() {
    // The root canvas lays out its whole tree, nested canvases included, where a layout input changed.
    if (!IsRootCanvas()) return;
    ApplyScreenSize();
    ApplyMarkedLayouts(GetGameObject());
}

void Canvas::ApplyScreenSize() {
    if (!IsRootCanvas()) return;
    const Vec2 screen = GetWorld().GetScreen().Size();
    const CanvasScaler* scaler = UiTree::EnabledComponent<CanvasScaler>(GetGameObject());
    float scale = scaler != nullptr ? scaler->ScaleFor(screen) : scaleFactor_;
    // A zero-sized or broken scale would make the canvas infinite.
    if (!(scale > 0.0f)) scale = 1.0f;
    appliedScale_ = scale;
    Transform& t = GetTransform();
    t.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.SetPivot({0.0f, 0.0f});
    t.SetSizeDelta(screen / scale);
    t.SetLocalScale({scale, scale, 1.0f});
    t.SetLocalRotation(0.0f);
    // An overlay covers the screen whatever object holds it.
    t.SetPosition({0.0f, 0.0f, t.Position().z});
}

void Canvas::UpdateLayout() {
    ApplyScreenSize();
    ApplyLayouts(GetGameObject());
}

void Canvas::ForceUpdateCanvases(World& world) {
    world.ForEachRoot([](GameObject& root) { UpdateRootCanvases(root); });
}

void Canvas::Describe(FieldVisitor& v) {
    v.Field("renderMode", renderMode_)
        .Field("sortingOrder", sortingOrder_)
        .Field("overrideSorting", overrideSorting_)
        .Field("scaleFactor", scaleFactor_);
}

}  // namespace Engine
