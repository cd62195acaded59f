/*
 * Works out how many screen pixels one canvas unit covers, and has the canvas on the same object
 * lay itself out again when a setting or the scaler's enabled state changes. The setters store
 * their value first and then call Reapply, which leaves an inactive or disabled canvas alone.
 * ScaleFor changes nothing and depends on the stored settings and the given screen size.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiFields.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void CanvasScaler::SetScaleMode(ScaleMode m) { scaleMode_ = m; Reapply(); }
void CanvasScaler::SetReferenceResolution(Vec2 r) { referenceResolution_ = r; Reapply(); }
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode m) { matchMode_ = m; Reapply(); }
void CanvasScaler::SetMatchWidthOrHeight(float match) { match_ = std::clamp(match, 0.0f, 1.0f); Reapply(); }
void CanvasScaler::SetScaleFactor(float factor) { scaleFactor_ = factor > 0.0f ? factor : 1.0f; Reapply(); }

float CanvasScaler::ScaleFor(Vec2 screen) const {
    // Checked again here because Describe hands the field to the visitor without passing through
    // the setter.
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
    // A degenerate reference or screen keeps pixels as they are.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    const float sx = screen.x / referenceResolution_.x;
    const float sy = screen.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            const float logW = std::log2(sx);
            const float logH = std::log2(sy);
            // Blending the logarithms treats doubling and halving alike: sx 2, sy 0.5 and match
            // 0.5 give logs 1 and -1, blend 0 and scale 1, where a plain average would give 1.25.
            return std::exp2(logW + (logH - logW) * std::clamp(match_, 0.0f, 1.0f));
        }
    }
}

void CanvasScaler::OnEnable() { Reapply(); }
void CanvasScaler::OnDisable() { Reapply(); }

void CanvasScaler::Reapply() {
    if (Canvas* c = GetGameObject().GetComponent<Canvas>()) {
        if (c->IsActiveAndEnabled()) c->UpdateLayout();
    }
}

void CanvasScaler::Describe(FieldVisitor& v) {
    v.Field("uiScaleMode", scaleMode_)
        .Field("referenceResolution", referenceResolution_)
        .Field("screenMatchMode", matchMode_)
        .Field("matchWidthOrHeight", match_)
        .Field("scaleFactor", scaleFactor_);
}

}  // namespace Engine
