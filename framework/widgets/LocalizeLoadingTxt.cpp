/*
 * Keeps a caption localized even if it is created before the text table. Awake, the language event
 * and the retry timer all go through Localize. With a table it writes the final text and ends the
 * retry; without one it plans another call to itself.
 */
#include "framework/widgets/LocalizeLoadingTxt.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"

void LocalizeLoadingTxt::Describe(Engine::FieldVisitor& v) { v.Field("_text", _text); }

void LocalizeLoadingTxt::Awake() {
    Localize();
    languageLoaded_ = Brenk::LocalizationManager::OnLanguageLoaded().AddScoped(
        Brenk::Delegate<Brenk::Language>::Bind<&LocalizeLoadingTxt::OnLanguageLoaded>(*this));
}

void LocalizeLoadingTxt::OnDestroy() {
    // The event and the timer both call into this object, so both are cut.
    languageLoaded_ = {};
    retry_.Kill();
}

void LocalizeLoadingTxt::Localize() {
    Engine::Text* text = _text.Get();
    if (Brenk::LocalizationManager::Text() != nullptr) {
        retry_.Kill();
        if (text != nullptr) {
            text->SetText(Brenk::LocalizationManager::GetString(kKey));
            text->SetRightToLeft(Brenk::LocalizationManager::GetLanguage() == Brenk::Language::Arabic);
        }
        return;
    }
    if (text != nullptr) {
        text->SetText(std::string(kWaitingText));
        text->SetRightToLeft(false);
    }
    // One look pending at a time, however often the language event asks meanwhile.
    if (retry_.IsActive()) return;
    retry_ = Engine::TweenSystem::For(GetWorld())
                 .DelayedCall(kRetrySeconds,
                              [this] {
                                  // Cleared before Localize tests `retry_.IsActive()`: if this
                                  // running call still counted as active, no next look would be
                                  // planned.
                                  retry_ = {};
                                  Localize();
                              })
                 .SetUnscaledTime()
                 .SetLink(GetGameObject());
}
