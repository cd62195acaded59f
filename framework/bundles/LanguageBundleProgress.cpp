#include "framework/bundles/LanguageBundleProgress.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/bundles/LocalizationBundles.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/Delegate.h"
#include "framework/widgets/LangButton.h"

namespace Brenk::AssetBundles {
namespace {

// The first T on the object's children and below, not on the object itself.
template <class T>
T* FirstInChildren(const Engine::GameObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (T* found = object.Child(i)->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

}  // namespace

void LanguageBundleProgress::Init() {
    BundleLoadingProgress::Init();
    langButton = GetGameObject().GetComponent<Localization::LangButton>();
    if (!progress) {
        if (Engine::Image* image = FirstInChildren<Engine::Image>(GetGameObject())) progress = image->SelfRef<Engine::Image>();
    }
    if (Engine::Image* image = progress.Get()) image->SetEnabled(false);
    if (!percent) {
        if (Engine::Text* text = FirstInChildren<Engine::Text>(GetGameObject())) percent = text->SelfRef<Engine::Text>();
    }
}

void LanguageBundleProgress::Start() {
    if (!IsBundleAllowed()) return;
    if (auto* storage = dynamic_cast<LocalizationBundles*>(LocalizationManager::Storage()))
        targetChanged_ = storage->OnTargetChanged().AddScoped(
            Delegate<Language>::Bind<&LanguageBundleProgress::OnTargetChanged>(*this));
}

void LanguageBundleProgress::OnDestroy() { targetChanged_ = {}; }

void LanguageBundleProgress::OnTargetChanged(Language target) {
    if (langButton != nullptr) {
        if (Engine::Image* button = langButton->GetButtonImage()) button->SetColor(kDownloadingTint);
    }
    if (Engine::Image* image = progress.Get()) {
        image->SetEnabled(true);
        if (langButton != nullptr) image->SetSprite(langButton->GetLangSprite(target));
    }
    // The next frame shows the progress as it is then: a voice bundle already complete by that look
    // (a local file, a cached copy) would otherwise never change the value and leave the button grey.
    lastValue = -1.0f;
    SetEnabled(true);
}

void LanguageBundleProgress::OnDone() {
    if (langButton != nullptr) {
        if (Engine::Image* button = langButton->GetButtonImage()) button->SetColor(Engine::Color::White());
    }
    if (Engine::Image* image = progress.Get()) {
        image->SetSprite(nullptr);
        image->SetEnabled(false);
    }
}

}  // namespace Brenk::AssetBundles
