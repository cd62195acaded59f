/*
 * Fades a hit obstacle out, then removes its collider and tells the caller. HideAfterColision
 * picks the way to fade by what the object has, and each way ends in Hidden after FADE_TIME. The
 * completion holds a Ref, so a view destroyed during the fade gets no callback.
 */
#include "game/runner/views/SimpleObstacleView.h"

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/WorldSpriteRenderer.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace QuenbyKids::Runner::Views {

void SimpleObstacleView::Describe(Engine::FieldVisitor& v) { v.Field("_number", number_); }

// The collider stays in place during the fade and goes only at its end. An empty onHide is
// allowed.
void SimpleObstacleView::HideAfterColision(std::function<void()> onHide) {
    auto& tweens = Engine::TweenSystem::For(GetWorld());
    Engine::Ref<SimpleObstacleView> self = SelfRef<SimpleObstacleView>();
    auto done = [self, onHide = std::move(onHide)] {
        if (auto* view = self.Get()) view->Hidden(onHide);
    };
    // The look is the obstacle's road sprite; else the first component under it with an alpha;
    // without either only the wait remains.
    if (auto* sprite = GetGameObject().GetComponentInChildren<Engine::WorldSpriteRenderer>()) {
        tweens
            .To(
                *sprite, [sprite] { return sprite->GetColor().a; },
                [sprite](float a) {
                    // The colour is read afresh at each step, so only alpha changes and a tint set
                    // meanwhile survives.
                    Engine::Color c = sprite->GetColor();
                    c.a = a;
                    sprite->SetColor(c);
                },
                0.0f, FADE_TIME)
            .OnComplete(std::move(done));
        return;
    }
    Engine::IAlphaTarget* look = GetGameObject().GetComponentInChildren<Engine::IAlphaTarget>();
    // FadeTarget needs the component as well as its alpha interface, hence the cast.
    auto* lookComponent = dynamic_cast<Engine::Component*>(look);
    if (look != nullptr && lookComponent != nullptr)
        tweens.FadeTarget(*lookComponent, *look, 0.0f, FADE_TIME).OnComplete(std::move(done));
    else
        tweens.DelayedCall(FADE_TIME, std::move(done)).SetLink(GetGameObject());
}

void SimpleObstacleView::Hidden(const std::function<void()>& onHide) {
    if (auto* collider = GetGameObject().GetComponent<Engine::Collider2D>()) GetWorld().Destroy(*collider);
    if (onHide) onHide();
}

}  // namespace QuenbyKids::Runner::Views
