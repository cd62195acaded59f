/*
 * Polls one bundle's progress in each Update and touches the widgets only when the value differs
 * from the last one shown.
 */
#include "framework/bundles/BundleLoadingProgress.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/bundles/ManagedBundle.h"
#include "framework/services/NextFrameCall.h"

namespace Brenk::AssetBundles {

void BundleLoadingProgress::Describe(Engine::FieldVisitor& v) {
    v.Field("bundle", bundle).Field("progress", progress).Field("percent", percent);
}

// The cast cuts the fraction off: 0.456 gives "45%", and 0.999 gives "99%", so "100%" is not
// shown.
std::string BundleLoadingProgress::PercentText(float value) {
    if (value >= 1.0f) return " ";
    return std::to_string(static_cast<int>(value * 100.0f)) + "%";
}

// Null when the index is out of range; Update then does nothing.
void BundleLoadingProgress::Init() { managedBundle = BundlesManager::GetBundle(bundle); }

void BundleLoadingProgress::Update() {
    if (!IsBundleAllowed() || managedBundle == nullptr) return;
    const float value = managedBundle->progress();
    // lastValue starts at 0, so a bundle still at 0 leaves the widgets as the scene set them. The
    // same test keeps OnDone from being queued again while the progress rests at 1.
    if (value == lastValue) return;
    if (Engine::Image* image = progress.Get()) image->SetFillAmount(value);
    if (Engine::Text* text = percent.Get()) text->SetText(PercentText(value));
    if (value >= 1.0f) {
        // Through a handle: a widget gone by the next frame is not called.
        NextFrameCall::Add(Action::From([self = SelfRef<BundleLoadingProgress>()] {
            if (BundleLoadingProgress* widget = self.Get()) widget->OnDone();
        }));
    }
    lastValue = value;
}

}  // namespace Brenk::AssetBundles
