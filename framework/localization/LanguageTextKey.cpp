/*
 * Shows the key's text on enable and again on each language-ready event until disabled. The direct
 * refresh is needed because the event may have fired before this component was enabled.
 */
#include "framework/localization/LanguageTextKey.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/Delegate.h"

namespace Brenk::Localization {

void LanguageTextKey::Describe(Engine::FieldVisitor& v) { v.Field("text_key", text_key).Field("defaultValue", defaultValue); }

void LanguageTextKey::OnEnable() {
    Refresh(LocalizationManager::GetLanguage());
    languageLoaded_ =
        LocalizationManager::OnLanguageLoaded().AddScoped(Delegate<Language>::Bind<&LanguageTextKey::Refresh>(*this));
}

void LanguageTextKey::OnDisable() { languageLoaded_ = {}; }

void LanguageTextKey::Refresh(Language) {
    auto* text = GetGameObject().GetComponent<Engine::Text>();
    if (text == nullptr) return;
    // Captured only while empty; otherwise a later refresh would take the previous language's text
    // as the default.
    if (defaultValue.empty()) defaultValue = text->GetText();
    text->SetText(LocalizationManager::GetString(text_key, defaultValue));
}

}  // namespace Brenk::Localization
