/*
 * Keeps clips under lower-cased names and runs the closing steps of a language change. Adding and
 * looking up lower the name through the same helper, so a clip added as "Click" is found as
 * "click".
 */
#include "framework/localization/LocalizationStorage.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/Utils.h"

namespace Brenk::Localization {
namespace {

std::string Lower(std::string_view name) {
    std::string out(name);
    // The unsigned char matters: std::tolower is undefined for negative values, which non-ASCII
    // bytes give where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// On a miss the caller's clip is left as it was.
bool Lookup(const LocalizationStorage::Sounds& sounds, std::string_view name, LocalizationStorage::Clip& clip) {
    auto it = sounds.find(Lower(name));
    if (it == sounds.end()) return false;
    clip = it->second;
    return true;
}

}  // namespace

Language LocalizationStorage::GetLoadedLang() const {
    return loaded_lang != Language::None ? loaded_lang : ::Languages::DetectLanguage(false);
}

bool LocalizationStorage::TryGetSoundLang(std::string_view name, Clip& clip) const {
    return Lookup(language_sounds, name, clip);
}

bool LocalizationStorage::TryGetSoundNonLang(std::string_view name, Clip& clip) const {
    // Success here comes with a null clip, so callers must test the clip too.
    if (nonlanguage_sounds.empty()) {
        clip.reset();
        return true;
    }
    return Lookup(nonlanguage_sounds, name, clip);
}

void LocalizationStorage::AddSound(const Clip& clip, Sounds& dictionary) {
    if (!clip) return;
    try {
        // The first clip keeps the name; the throw is caught just below, so a loop adding clips
        // goes on.
        auto [it, added] = dictionary.try_emplace(Lower(clip->name), clip);
        if (!added) throw std::invalid_argument("An item with the same key has already been added. Key: " + it->first);
    } catch (const std::exception& e) {
        Utils::LogException(e, std::string(log_prefix) + "Can't add sound [" + clip->name + "]");
    }
}

void LocalizationStorage::SetReadyLanguage(Language lang, bool save) {
    // Set first, so event handlers that ask GetLoadedLang get the new language.
    loaded_lang = lang;
    LocalizationManager::InitLanguageText(lang);
    if (save) ::Languages::SaveSetting(lang);
    onLanguageLoaded_.Invoke(lang);
}

}  // namespace Brenk::Localization
