/*
 * Matches flag sprites to languages by name and uses the resulting index map for two jobs: showing
 * the current language on the button and building the list of language toggles. Awake finds the
 * image and parses the flags, then enabling shows the current language and subscribes to changes.
 * SpawnToggles is called from outside and parses the flags itself if that hasn't happened yet.
 */
#include "framework/widgets/LangButton.h"

#include <algorithm>
#include <cctype>

#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/StaticState.h"
#include "framework/widgets/LangToggle.h"

namespace Brenk::Localization {
namespace {

// The size test must come first, since this form of std::equal reads as many characters from b as
// a has. The casts keep tolower defined for bytes above 127.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns None for a name that matches no language, which ParseIcons takes as a sign to skip the
// sprite.
Language ParseLanguage(std::string_view name) {
    for (const auto& entry : EnumNames(Language{}))
        if (SameIgnoringCase(entry.name, name)) return entry.value;
    return Language::None;
}

}  // namespace

void LangButton::Describe(Engine::FieldVisitor& v) {
    v.Field("lang_array", lang_array)
        .Field("parentSettings", parentSettings)
        .Field("toggles_parrent", toggles_parrent)
        .Field("toggle_template", toggle_template)
        .Field("language_text", language_text);
}

void LangButton::Awake() {
    // Also true for an empty list. Awake still goes on, so the image and icons are ready even when
    // the setting is hidden.
    if (::Languages::available_languages().size() <= 1) {
        if (Engine::GameObject* settings = parentSettings.Get()) settings->SetActive(false);
    }
    if (auto* image = GetGameObject().GetComponent<Engine::Image>()) img = image->SelfRef<Engine::Image>();
    ParseIcons();
}

void LangButton::OnEnable() {
    // Refreshed before subscribing, because a language change made while the button was disabled
    // didn't reach it.
    SetSprite(LocalizationManager::GetLanguage());
    languageLoaded_ = LocalizationManager::OnLanguageLoaded().AddScoped(Delegate<Language>::Bind<&LangButton::SetSprite>(*this));
}

// Assigning an empty connection drops the subscription held by the old one.
void LangButton::OnDisable() { languageLoaded_ = {}; }

void LangButton::ParseIcons() {
    lang_icons.clear();
    iconsParsed_ = true;
    // Stores positions in lang_array, not a running count: with French, an empty slot and German,
    // the map holds French at 0 and German at 2.
    for (std::size_t i = 0; i < lang_array.size(); ++i) {
        const Engine::Sprite* sprite = lang_array[i].Get();
        if (sprite == nullptr) continue;
        const Language lang = ParseLanguage(sprite->name);
        if (lang == Language::None) {
            Engine::Log::Info("LangButton: Key are not language " + sprite->name);
            continue;
        }
        lang_icons[lang] = static_cast<int>(i);  // a later flag of the same language wins
    }
}

std::shared_ptr<const Engine::Sprite> LangButton::GetLangSprite(Language lang) {
    if (auto found = lang_icons.find(lang); found != lang_icons.end()) {
        const auto index = static_cast<std::size_t>(found->second);
        // The array is public and may have changed since it was parsed, so a stored index is
        // checked again before use.
        if (index < lang_array.size() && lang_array[index]) return lang_array[index].asset;
    }
    Engine::Log::Error("No language icon for " + std::string(LanguageName(lang)));
    return nullptr;
}

// Without a flag the old picture stays, but the caption still changes to the new language.
void LangButton::SetSprite(Language lang) {
    if (auto sprite = GetLangSprite(lang)) {
        if (Engine::Image* image = img.Get()) image->SetSprite(std::move(sprite));
    }
    if (Engine::Text* text = language_text.Get()) text->SetText(GetLangText(lang));
}

// Captions are fixed here rather than looked up in the translations, so each can be shown whatever
// language is loaded. Languages without a case get "Language: " and their name.
std::string LangButton::GetLangText(Language lang) {
    switch (lang) {
        case Language::Belarusian: return "Мова: Беларуская";
        case Language::Catalan: return "Idioma: català";
        case Language::Chinese: return "语言中文";
        case Language::Czech: return "Jazyk: čeština";
        case Language::Danish: return "Sprog: dansk";
        case Language::Dutch: return "Taal: Nederlands";
        case Language::Finnish: return "Suomalainen";
        case Language::French: return "Langue: Française";
        case Language::German: return "Sprache: Deutsche";
        case Language::Greek: return "ελληνική γλώσσα";
        case Language::Indonesian: return "Bahasa: Indonesia";
        case Language::Italian: return "lingua italiana";
        case Language::Japanese: return "日本語";
        case Language::Korean: return "언어 한국어";
        case Language::Norwegian: return "Norsk språk";
        case Language::Polish: return "Język: Polski";
        case Language::Portuguese: return "Idioma: Portugues";
        case Language::Romanian: return "limba română";
        case Language::Russian: return "Язык: Русский";
        case Language::Spanish: return "Lengua: Española";
        case Language::Turkish: return "Dil Türkçe";
        case Language::Ukrainian: return "Мова: Українська";
        case Language::Vietnamese: return "Tiếng việt";
        case Language::Hindi: return "भाषा हिंदी";
        default: return "Language: " + std::string(LanguageName(lang));
    }
}

void LangButton::SpawnToggles() {
    Engine::GameObject* parent = toggles_parrent.Get();
    Engine::Content* content = StaticState::GetContent();
    // Checked before anything is destroyed, so a call that can't build new toggles leaves the
    // existing list alone.
    if (parent == nullptr || !toggle_template || content == nullptr) return;
    if (!iconsParsed_) ParseIcons();
    Engine::World& world = GetWorld();
    // Counts down so that removing a child can't shift those still to visit. With three children
    // it visits 2, 1, 0; with none the test fails at once, before the unsigned index is used.
    for (std::size_t i = parent->ChildCount(); i-- > 0;) {
        if (Engine::GameObject* child = parent->Child(i)) world.Destroy(*child);
    }
    Engine::ToggleGroup* group = parent->GetComponent<Engine::ToggleGroup>();
    // The map sorts by Language value, so the toggles follow that order and not the order of the
    // flags in the array.
    for (const auto& [lang, index] : lang_icons) {
        Engine::GameObject* item = content->Instantiate(*toggle_template.Get(), parent);
        if (item == nullptr) continue;
        item->SetName(std::string(LanguageName(lang)));
        item->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        auto* toggle = item->GetComponent<Engine::Toggle>();
        if (toggle == nullptr) continue;
        if (auto* flag = dynamic_cast<Engine::Image*>(toggle->TargetGraphic()))
            flag->SetSprite(lang_array[static_cast<std::size_t>(index)].asset);
        if (auto* langToggle = item->GetComponent<LangToggle>()) {
            langToggle->lang = lang;
            // Its creation judged the template's language; the flag's language decides.
            item->SetActive(::Languages::IsAvailable(lang));
        }
        toggle->SetGroup(group);
    }
}

}  // namespace Brenk::Localization
