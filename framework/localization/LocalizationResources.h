#pragma once
// The sound storage over built-in resources: clips that are the same in every
// language from "Sounds/NonLanguage/", a language's voice clips from
// "Sounds/MultiLanguage/<Language>/". A language change is synchronous and the
// language is always saved as the chosen one.

#include <string_view>

#include "framework/localization/LocalizationStorage.h"

namespace Brenk::Localization {

class LocalizationResources final : public LocalizationStorage {
public:
    static constexpr std::string_view multilanguage_path = "Sounds/MultiLanguage/";
    static constexpr std::string_view nonlanguage_path = "Sounds/NonLanguage/";

    // Loads the non-language clips.
    LocalizationResources();

    // The detected language; a stored one is taken even when not offered.
    void InitLanguage() override;
    // Refused with an error when the language is not offered.
    void InitLanguage(Language required_lang) override;
    void InitLanguageSounds(Language required_lang);
};

}  // namespace Brenk::Localization
