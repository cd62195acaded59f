/*
 * Keeps the remaining cleaning time of a dirt spot and fades its image as it is cleaned.
 * DecreaseInteractionTime records the step and SetProgress then fades and reports it, so they are
 * called in that order. EndInteraction asks for particles and hides the spot.
 */
#include "game/treatment/scene/receivers/DirtView.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiFades.h"
#include "engine/ui/Image.h"
#include "game/treatment/cleanroom/CleanCabinetTool.h"

namespace QuenbyKids::Molari::UI::Views {

void DirtView::Describe(Engine::FieldVisitor& v) { v.Field("_interactionTime", interactionTime_).Field("m_HelpMop", helpMop_); }

void DirtView::OnViewAwake() {
    if (auto* image = GetGameObject().GetComponent<Engine::Image>()) image_ = image->SelfRef<Engine::Image>();
    if (auto* collider = GetGameObject().GetComponent<Engine::Collider2D>()) collider_ = collider->SelfRef<Engine::Collider2D>();
    isInteractible_ = true;
    timeLeft_ = interactionTime_;
    prevTime_ = interactionTime_;
}

// The help signal is shared rather than owned by one spot, so only enabled dirt listens and the
// hint stays off for hidden spots.
void DirtView::OnEnable() { CleanCabinetTool::OnShowHelp().AddListener(this, &DirtView::ShowMopHelp); }

void DirtView::OnDisable() { CleanCabinetTool::OnShowHelp().RemoveListener(this, &DirtView::ShowMopHelp); }

Engine::Transform& DirtView::RectTransform() { return GetTransform(); }

void DirtView::ShowMopHelp() {
    Engine::Image* hint = helpMop_.Get();
    if (hint == nullptr) return;
    Engine::TweenSystem& tweens = Engine::TweenSystem::For(GetWorld());
    // The callbacks run later, when the hint may be gone, so they hold a checked reference instead
    // of the raw pointer.
    Engine::Ref<Engine::Image> held = helpMop_;
    Engine::Fade(tweens, *hint, 0.75f, 0.5f).OnComplete([&tweens, held] {
        tweens.DelayedCall(0.5f, [&tweens, held] {
                  if (Engine::Image* image = held.Get()) Engine::Fade(tweens, *image, 0.0f, 0.5f);
              })
            .SetUnscaledTime();
    });
}

void DirtView::DecreaseInteractionTime(float time) {
    prevTime_ = timeLeft_;
    // The floor at zero also limits the reported amount: with 0.3 left, a step of 0.5 reports 0.3.
    timeLeft_ = std::max(0.0f, timeLeft_ - time);
}

void DirtView::SetProgress(float timeProgress) {
    if (Engine::Image* image = image_.Get()) {
        // Each call removes a share of the current alpha: a frame of 0.02 s and progress 5 give
        // 0.1, so alpha goes 1, 0.9, 0.81. The clamp keeps a long frame from making it negative.
        const float factor = std::clamp(GetWorld().GetTime().deltaTime * timeProgress, 0.0f, 1.0f);
        Engine::Color c = image->GetColor();
        c.a *= 1.0f - factor;
        image->SetColor(c);
    }
    signals_.DispatchProgressChanged(this, prevTime_ - timeLeft_);
}

void DirtView::EndInteraction() {
    const Engine::Vec3 at = GetTransform().Position();
    needParticles_.Dispatch(Engine::Vec2{at.x, at.y});
    Toggle(false);
}

void DirtView::Toggle(bool show) {
    GetGameObject().SetActive(show);
    if (!show) isInteractible_ = false;
}

}  // namespace QuenbyKids::Molari::UI::Views
