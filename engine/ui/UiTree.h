#pragma once
// The walk over UI trees shared by raycasts, drawing and layout: every graphic
// of every root canvas, in draw order (scene order, then hierarchy depth
// first), with what its canvases, canvas groups and masks above it say. Walks
// only objects active in the hierarchy and never allocates.

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine::UiTree {

// What the walk knows about one graphic.
struct Visit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;              // nearest canvas
    GraphicRaycaster* raycaster = nullptr; // nearest enabled raycaster of a canvas above, or null
    int sortingOrder = 0;
    std::uint32_t drawIndex = 0;
    float groupAlpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip{};                           // screen rectangle, when clipped
    bool maskGraphicHidden = false;        // a mask's own graphic that is not shown
};

inline Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The first enabled component of type T on the object (not yet destroyed). UI kinds are found by
// their kind tag, other types by a cast.
template <class T>
T* EnabledComponent(const GameObject& o) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if constexpr (requires { T::kKind; }) {
            auto* u = UiBehaviour::From(c);
            if (u != nullptr && u->Kind() == T::kKind) return static_cast<T*>(u);
        } else {
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
    }
    return nullptr;
}

namespace Detail {

// The UI parts of one object, found with one cast per component.
struct Parts {
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    static constexpr std::size_t kMaxGraphics = 4;
    Graphic* graphics[kMaxGraphics]{};
    std::size_t graphicCount = 0;
    bool moreGraphics = false;  // past kMaxGraphics: found again by a second pass
};

inline void FindParts(const GameObject& o, Parts& p) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (c->IsDestroyed() || !c->Enabled()) continue;
        auto* u = UiBehaviour::From(c);
        if (u == nullptr) continue;
        switch (u->Kind()) {
            case UiKind::Canvas: if (!p.canvas) p.canvas = static_cast<Canvas*>(u); break;
            case UiKind::Raycaster: if (!p.raycaster) p.raycaster = static_cast<GraphicRaycaster*>(u); break;
            case UiKind::CanvasGroup: if (!p.group) p.group = static_cast<CanvasGroup*>(u); break;
            case UiKind::RectMask: if (!p.mask) p.mask = static_cast<RectMask*>(u); break;
            case UiKind::Graphic:
                if (p.graphicCount < Parts::kMaxGraphics) p.graphics[p.graphicCount++] = static_cast<Graphic*>(u);
                else p.moreGraphics = true;
                break;
            default: break;
        }
    }
}

template <class Fn>
void WalkCanvasTree(GameObject& o, Visit state, Fn& fn, std::uint32_t& index) {
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
    Parts parts;
    FindParts(o, parts);
    if (Canvas* c = parts.canvas) {
        if (state.canvas == nullptr || c->OverrideSorting()) state.sortingOrder = c->SortingOrder();
        state.canvas = c;
        if (parts.raycaster != nullptr) state.raycaster = parts.raycaster;
    }
    if (CanvasGroup* g = parts.group) {
        if (g->IgnoreParentGroups()) {
            state.groupAlpha = g->Alpha();
            state.interactable = g->Interactable();
            state.blocksRaycasts = g->BlocksRaycasts();
        } else {
            state.groupAlpha *= g->Alpha();
            state.interactable = state.interactable && g->Interactable();
            state.blocksRaycasts = state.blocksRaycasts && g->BlocksRaycasts();
        }
    }
    RectMask* mask = parts.mask;
    auto visit = [&](Graphic* graphic) {
        Visit v = state;
        v.graphic = graphic;
        v.drawIndex = index++;
        v.maskGraphicHidden = mask != nullptr && !mask->ShowMaskGraphic();
        fn(v);
    };
    if (!parts.moreGraphics) {
        for (std::size_t i = 0; i < parts.graphicCount; ++i) visit(parts.graphics[i]);
    } else {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            Component* c = o.ComponentAt(i);
            if (c->IsDestroyed() || !c->Enabled()) continue;
            auto* u = UiBehaviour::From(c);
            if (u != nullptr && u->Kind() == UiKind::Graphic) visit(static_cast<Graphic*>(u));
        }
    }
    if (mask != nullptr) {
        const Rect r = o.GetTransform().WorldRect();
        state.clip = state.clipped ? Intersect(state.clip, r) : r;
        state.clipped = true;
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) WalkCanvasTree(*o.Child(i), state, fn, index);
}

template <class Fn>
void FindCanvases(GameObject& o, Fn& fn, std::uint32_t& index) {
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
    if (EnabledComponent<Canvas>(o) != nullptr) {
        WalkCanvasTree(o, Visit{}, fn, index);
        return;
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) FindCanvases(*o.Child(i), fn, index);
}

}  // namespace Detail

// Calls fn(const Visit&) for every graphic under every root canvas of the world.
template <class Fn>
void ForEachGraphic(World& world, Fn&& fn) {
    std::uint32_t index = 0;
    world.ForEachRoot([&](GameObject& root) { Detail::FindCanvases(root, fn, index); });
}

// The same for the tree of one canvas (its object and everything below).
template <class Fn>
void ForEachGraphicOf(Canvas& canvas, Fn&& fn) {
    std::uint32_t index = 0;
    Detail::WalkCanvasTree(canvas.GetGameObject(), Visit{}, fn, index);
}

// Raycast filter shared by the event system and raycasters.
inline bool Hits(const Visit& v, Vec2 screen) {
    return v.blocksRaycasts && v.graphic->RaycastTarget() && (!v.clipped || v.clip.Contains(screen)) &&
           v.graphic->ContainsScreenPoint(screen);
}

// Front-most first: higher sorting order, then later in the walk.
inline bool FrontFirst(const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.drawIndex > b.drawIndex;
}

inline RaycastResult MakeResult(const Visit& v, Vec2 screen) {
    RaycastResult r;
    r.gameObject = v.graphic->GetGameObject().SelfRef();
    r.graphic = v.graphic->SelfRef<Graphic>();
    r.sortingOrder = v.sortingOrder;
    r.drawIndex = v.drawIndex;
    r.screenPosition = screen;
    return r;
}

}  // namespace Engine::UiTree
