#pragma once
// The download of a newly chosen language's voice bundle on the language
// button: the button turns grey and the progress image shows the language's
// flag filling up; once done the button is white again and the image hidden.
// Needs a LangButton on the same object; without a progress image or text
// set, the first of the object's children is taken.

#include "engine/base/Math.h"
#include "engine/base/ScopedConnection.h"
#include "framework/bundles/BundleLoadingProgress.h"
#include "framework/services/Language.h"

namespace Brenk::Localization {
class LangButton;
}

namespace Brenk::AssetBundles {

class LanguageBundleProgress final : public BundleLoadingProgress {
public:
    static constexpr Engine::Color kDownloadingTint{0.5f, 0.5f, 0.5f, 1.0f};

    void OnTargetChanged(Language target);

protected:
    void Init() override;
    void OnDone() override;

private:
    void Start() override;
    void OnDestroy() override;

    Localization::LangButton* langButton = nullptr;
    Engine::ScopedConnection targetChanged_;
};

}  // namespace Brenk::AssetBundles
