/*
 * Puts the text of a fixed key into the Text component of the same object, on enable and on
 * language-loaded events until disable. The key is the name that EnumNames gives for `alias`.
 */
#include "framework/widgets/LanguageText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"

namespace Brenk::Localization {

std::span<const Engine::EnumName<LanguageText::AliasNames>> EnumNames(LanguageText::AliasNames) {
    static constexpr Engine::EnumName<LanguageText::AliasNames> names[] = {{"play_btn", LanguageText::AliasNames::play_btn}};
    return names;
}

void LanguageText::OnEnable() {
    // Done at once, since the event reports later loads only.
    Refresh(LocalizationManager::GetLanguage());
    languageLoaded_ = LocalizationManager::OnLanguageLoaded().AddScoped(Delegate<Language>::Bind<&LanguageText::Refresh>(*this));
}

void LanguageText::OnDisable() { languageLoaded_ = {}; }

void LanguageText::Refresh(Language /*language*/) {
    auto* text = GetGameObject().GetComponent<Engine::Text>();
    if (text == nullptr) return;
    // Stays empty when no entry matches the alias.
    std::string_view key;
    for (const auto& entry : EnumNames(alias))
        if (entry.value == alias) key = entry.name;
    text->SetText(LocalizationManager::GetString(key));
}

}  // namespace Brenk::Localization
