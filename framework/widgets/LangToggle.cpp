/*
 * Links a toggle with the language service in both directions: Start reads the current language to
 * set the toggle, and OnValueChanged writes `lang` back once OnEnable has set `initialized`.
 */
#include "framework/widgets/LangToggle.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"

namespace Brenk::Localization {

void LangToggle::Describe(Engine::FieldVisitor& v) { v.Field("lang", lang).Field("center_pivot", center_pivot); }

void LangToggle::OnCreated() {
    if (!::Languages::IsAvailable(lang)) GetGameObject().SetActive(false);
}

void LangToggle::OnEnable() { initialized = true; }

void LangToggle::Start() {
    if (lang == LocalizationManager::GetLanguage()) SetToggle(true);
}

void LangToggle::OnValueChanged(bool on) {
    // A toggle going off chooses nothing.
    if (initialized && on) ::Languages::SetLanguage(lang);
}

}  // namespace Brenk::Localization
