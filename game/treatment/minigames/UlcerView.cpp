/*
 * Keeps an ulcer's remaining time and shows the cure by fading and shrinking its image.
 * SetProgress receives the time held so far, derives the new alpha from the current one and sizes
 * the object from that alpha. EndInteraction closes the cure by hiding the object and dispatching
 * OnUlcerDestroy.
 */
#include "game/treatment/minigames/UlcerView.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/treatment/scene/places/HighlightView.h"
#include "game/treatment/scene/receivers/ProgresssImage.h"

namespace QuenbyKids::Molari::UI::Views {

void UlcerView::Describe(Engine::FieldVisitor& v) { v.Field("_interactionTime", interactionTime_).Field("_highlight", highlight_); }

void UlcerView::OnViewAwake() {
    if (auto* image = GetGameObject().GetComponent<Engine::Image>()) image_ = image->SelfRef<Engine::Image>();
    if (auto* collider = GetGameObject().GetComponent<Engine::Collider2D>()) collider_ = collider->SelfRef<Engine::Collider2D>();
    // The full size is the base of each later shrink, so the scaling does not compound.
    originalSize_ = GetTransform().SizeDelta();
    timeLeft_ = interactionTime_;
}

Engine::Transform& UlcerView::RectTransform() { return GetTransform(); }

// Stops at zero: 0.2 left minus 0.5 gives 0.
void UlcerView::DecreaseInteractionTime(float time) { timeLeft_ = std::max(0.0f, timeLeft_ - time); }

void UlcerView::ResetView() {
    timeLeft_ = interactionTime_;
    if (Engine::Image* image = image_.Get()) image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void UlcerView::SetProgress(float elapsed) {
    // The progress bar is shared, so the ulcer being healed takes it over on each call.
    ProgresssImage::SetParent(&GetGameObject());
    if (Engine::Image* image = image_.Get()) {
        Engine::Color c = image->GetColor();
        // The longer it is held, the faster it goes.
        const float t = std::clamp(GetWorld().GetTime().deltaTime * elapsed, 0.0f, 1.0f);
        // Alpha 1 with a frame of 0.02 s and 0.5 s held gives t = 0.01 and alpha 0.99, so a width
        // of 100 becomes 99.
        const float a = c.a + (0.0f - c.a) * t;
        GetTransform().SetSizeDelta({originalSize_.x * a, originalSize_.y * a});
        c.a = a;
        image->SetColor(c);
    }
    // Counted from the full time, because elapsed is the whole hold and not one frame's share.
    timeLeft_ = interactionTime_ - elapsed;
}

void UlcerView::EndInteraction() {
    Toggle(false);
    OnUlcerDestroy.Dispatch(this);
}

void UlcerView::Toggle(bool show) {
    GetGameObject().SetActive(show);
    // Showing leaves the flag as it was.
    if (!show) isInteractible_ = false;
}

void UlcerView::OnViewDestroy() { OnUlcerDestroy.RemoveAllListeners(); }

}  // namespace QuenbyKids::Molari::UI::Views
