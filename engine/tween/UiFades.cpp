/*
 * Adapts widget alpha to TweenSystem::To, passing the widget as owner so the captured raw pointer
 * goes unused once it is destroyed.
 */
#include "engine/tween/UiFades.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

Tween Fade(TweenSystem& tweens, Graphic& graphic, float to, float duration) {
    Graphic* g = &graphic;
    return tweens.To(
        graphic, [g] { return g->GetColor().a; },
        [g](float a) {
            // Rereads the colour on each call, so red, green and blue changes made mid-fade
            // survive.
            Color c = g->GetColor();
            c.a = a;
            g->SetColor(c);
        },
        to, duration);
}

Tween Fade(TweenSystem& tweens, CanvasGroup& group, float to, float duration) {
    CanvasGroup* cg = &group;
    return tweens.To(
        group, [cg] { return cg->Alpha(); }, [cg](float a) { cg->SetAlpha(a); }, to, duration);
}

}  // namespace Engine
