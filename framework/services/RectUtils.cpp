/*
 * Recentres a UI rectangle's pivot while correcting its anchored position, multiplies vectors
 * component by component, and readies a click widget by pairing the pivot step with an animator on
 * unscaled time.
 */
#include "framework/services/RectUtils.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Brenk {

void RectUtils::CenterPivot(Engine::Transform& rt) {
    const Engine::Vec2 q = rt.Pivot();
    const Engine::Vec2 size = rt.SizeDelta();
    const Engine::Vec3 scale = rt.LocalScale();
    rt.SetPivot({0.5f, 0.5f});
    // The distance from the old pivot to the centre, in scaled units, so the pivot is read before
    // SetPivot replaces it. Pivot (0, 0), size 100 by 40 and scale 2 give a shift of (100, 40).
    const Engine::Vec2 shift{(0.5f - q.x) * size.x * scale.x, (0.5f - q.y) * size.y * scale.y};
    const Engine::Vec2 a = rt.AnchoredPosition();
    rt.SetAnchoredPosition({a.x + shift.x, a.y + shift.y});
}

Engine::Vec2 RectUtils::MultiplyV2(std::span<const Engine::Vec2> items) {
    Engine::Vec2 out{1.0f, 1.0f};
    for (const Engine::Vec2& v : items) {
        out.x *= v.x;
        out.y *= v.y;
    }
    return out;
}

void RectUtils::PrepareClickWidget(Engine::Component& widget, bool centerPivot) {
    if (auto* animator = widget.GetGameObject().GetComponent<Engine::Animator>()) animator->SetUnscaledTime(true);
    if (centerPivot && widget.GetTransform().IsRect()) CenterPivot(widget.GetTransform());
}

}  // namespace Brenk
