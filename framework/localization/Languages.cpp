/*
 * Chooses the language from the stored preference, the platform's language name and the offered
 * list in the settings, with DetectLanguage tying the three together. Reading and switching the
 * current language is passed on to LocalizationManager, which itself calls DetectLanguage while it
 * has no storage. SetLanguage writes no preference here; that is SaveSetting's part.
 */
#include "framework/localization/Languages.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/storage/Preferences.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"

using Brenk::Language;

namespace {

// Without a world this answers false, so early calls skip the log lines.
bool DevelopmentBuild() {
    return Brenk::StaticState::HasWorld() && Brenk::StaticState::World().GetApplication().Info().isDevelopmentBuild;
}

}  // namespace

Language Languages::DetectLanguage(bool checkAvailable) {
    if (Brenk::StaticState::HasWorld()) {
        // Zero is the default passed for a missing key, so it stands for "nothing stored".
        const int stored = Brenk::StaticState::World().Prefs().GetInt(settings_lang_pref, 0);
        if (stored != 0) return static_cast<Language>(stored);
    }
    const Language device = GetSystemLanguage();
    if (DevelopmentBuild()) Engine::Log::Info("Device language is " + std::string(Brenk::LanguageName(device)));
    if (!checkAvailable || IsAvailable(device)) return device;
    // With English and Russian offered, a Ukrainian device fails the first test, maps to Russian
    // and gets it. With only English offered, Russian fails as well and the main language is used.
    const Language over = GetOverrideLanguage(device);
    return IsAvailable(over) ? over : GetMainLanguage();
}

Language Languages::GetSystemLanguage() {
    const std::string name = GetOSLanguage();
    const Language parsed = Brenk::Utils::ToEnum(name, Language::None);
    // A number is no language name; neither is a name without a member.
    const bool numeric = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c) || c == '-'; });
    // Both kinds of failed name end in English, so None does not leave this function.
    return parsed == Language::None || numeric ? Language::English : parsed;
}

std::string Languages::GetOSLanguage() {
    return Brenk::StaticState::HasWorld() ? Brenk::StaticState::World().GetApplication().Info().systemLanguage : "English";
}

// A language without a substitute comes back unchanged, so DetectLanguage's second availability
// test fails again and it moves on to the main language.
Language Languages::GetOverrideLanguage(Language target) {
    switch (target) {
        case Language::Belarusian:
        case Language::Ukrainian: return Language::Russian;
        case Language::Catalan: return Language::Spanish;
        default: return target;
    }
}

const std::vector<Language>& Languages::available_languages() { return Brenk::BrenkSettings::settings().available_languages; }

bool Languages::IsAvailable(Language lang) {
    const auto& list = available_languages();
    return std::find(list.begin(), list.end(), lang) != list.end();
}

int Languages::IndexOfLocalStorage(Language lang) {
    // None is refused before the search, so a None entry in the settings cannot count as a match.
    if (lang == Language::None) return -1;
    const auto& list = Brenk::BrenkSettings::settings().localized_local_storage;
    auto it = std::find(list.begin(), list.end(), lang);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

Language Languages::GetMainLanguage() {
    const auto& list = available_languages();
    // The empty test also guards the front() below, which is undefined on an empty list.
    if (list.empty() || IsAvailable(Language::English)) return Language::English;
    return list.front();
}

Language Languages::GetNextLanguage() {
    const auto& list = available_languages();
    const Language current = GetLanguage();
    // For a list A, B, C with C current, i + 1 is 3, the list size, so the answer wraps to A. A
    // list holding just the current language returns it again.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == current) return i + 1 < list.size() ? list[i + 1] : list.front();
    return current;
}

Language Languages::GetLanguage() { return Brenk::LocalizationManager::GetLanguage(); }

std::string Languages::GetLanguageName() { return std::string(Brenk::LanguageName(GetLanguage())); }

void Languages::SetLanguage(Language lang) {
    if (DevelopmentBuild()) Engine::Log::Info("Languages: SetLanguage to " + std::string(Brenk::LanguageName(lang)));
    Brenk::LocalizationManager::SetLanguage(lang);
}

void Languages::SetLanguageByName(std::string_view name) {
    for (Language lang : available_languages()) {
        if (Brenk::LanguageName(lang) == name) {
            SetLanguage(lang);
            return;
        }
    }
}

void Languages::SaveSetting(Language lang) {
    // Needs an existing world, unlike DetectLanguage, which checks for one first.
    Brenk::StaticState::World().Prefs().SetInt(settings_lang_pref, static_cast<int>(lang));
    Brenk::NextFrameCall::SavePrefs();
}

bool Languages::IsMuslim() {
    static constexpr std::array<std::string_view, 8> names = {"Kazakh", "Albanian", "Kyrgyz", "Sinhala",
                                                               "Turkish", "Indonesian", "Arabic", "Bengali"};
    // Uses the name reported by the device, so the language chosen in the program does not affect
    // the answer.
    const std::string os = GetOSLanguage();
    return std::find(names.begin(), names.end(), os) != names.end();
}

Brenk::SafeEventSink<Language>& Languages::OnLangChange() { return Brenk::LocalizationManager::OnLanguageLoaded(); }
