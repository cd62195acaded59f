/*
 * Passes the progress value unchanged to the bar image's fill amount, or does nothing when no
 * image is set; callers keep it within 0 to 1.
 */
#include "game/runner/ui/ProgressBar.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace QuenbyKids::Runner::UI {

void ProgressBar::Describe(Engine::FieldVisitor& v) { v.Field("_bar", bar_); }

void ProgressBar::Progress(float value) {
    if (auto* bar = bar_.Get()) bar->SetFillAmount(value);
}

void ProgressBar::Hide() { GetGameObject().SetActive(false); }
void ProgressBar::Show() { GetGameObject().SetActive(true); }

}  // namespace QuenbyKids::Runner::UI
