#pragma once
// Which language is current: the stored choice ("CurrentLanguage"), else the
// device language among the offered ones, else Belarusian and Ukrainian as
// Russian and Catalan as Spanish, else the main language. A stored language is
// kept even when it is not offered. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "framework/services/Language.h"
#include "framework/services/SafeEvent.h"

class Languages {
public:
    using Language = Brenk::Language;
    static constexpr std::string_view settings_lang_pref = "CurrentLanguage";

    // ---- Detection
    static Language DetectLanguage(bool checkAvailable);
    // The device language as a member; English when it has none.
    static Language GetSystemLanguage();
    // The device language's English name as the platform reports it.
    static std::string GetOSLanguage();
    static Language GetOverrideLanguage(Language target);

    // ---- The offered languages (project settings)
    static const std::vector<Language>& available_languages();
    static bool IsAvailable(Language lang);
    static int IndexOfLocalStorage(Language lang);
    static bool IsLocalStorage(Language lang) { return IndexOfLocalStorage(lang) >= 0; }
    // English when the list is empty or holds it, else the list's first.
    static Language GetMainLanguage();
    // The one after the current in the list (wrapping); the current one when it is not listed.
    static Language GetNextLanguage();

    // ---- The current language
    static Language GetLanguage();
    static std::string GetLanguageName();
    static void SetLanguage(Language lang);
    // Exact, case-sensitive member name among the offered languages; nothing when none matches.
    static void SetLanguageByName(std::string_view name);
    // Writes "CurrentLanguage" and flushes the preferences on the next frame.
    static void SaveSetting(Language lang);
    static bool IsMuslim();

    // Adds or removes a handler on the language-ready event.
    static Brenk::SafeEventSink<Language>& OnLangChange();
};
