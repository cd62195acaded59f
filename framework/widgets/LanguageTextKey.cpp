/*
 * Looks up `text_key` and writes the result to the Text component beside it, with `defaultValue`
 * as the fallback. Both OnEnable and the language event go through Refresh.
 */
#include "framework/widgets/LanguageTextKey.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"

namespace Brenk::Localization {

void LanguageTextKey::Describe(Engine::FieldVisitor& v) { v.Field("text_key", text_key).Field("defaultValue", defaultValue); }

void LanguageTextKey::OnEnable() {
    // Catches up with a language change missed while disabled.
    Refresh(LocalizationManager::GetLanguage());
    languageLoaded_ =
        LocalizationManager::OnLanguageLoaded().AddScoped(Delegate<Language>::Bind<&LanguageTextKey::Refresh>(*this));
}

void LanguageTextKey::OnDisable() { languageLoaded_ = {}; }

void LanguageTextKey::Refresh(Language /*language*/) {
    auto* text = GetGameObject().GetComponent<Engine::Text>();
    // Leaves `defaultTaken_` unset, so a later refresh that finds a widget can still take its
    // text.
    if (text == nullptr) return;
    // Only the widget's own text: later refreshes would take the previous language's text for it.
    if (!defaultTaken_ && defaultValue.empty()) defaultValue = text->GetText();
    defaultTaken_ = true;
    text->SetText(LocalizationManager::GetString(text_key, defaultValue));
}

}  // namespace Brenk::Localization
