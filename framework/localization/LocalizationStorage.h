#pragma once
// The sound storage behind LocalizationManager: the voice clips of the current
// language and the clips that are the same in every language, keyed by
// lower-cased clip name. A storage makes a language ready in one fixed order:
// it records it, starts its text file, stores it as the chosen language when
// asked to, then raises OnLanguageLoaded. One event is shared by every storage.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/AudioClip.h"
#include "framework/services/Language.h"
#include "framework/services/SafeEvent.h"

namespace Brenk::Localization {

class LocalizationStorage {
public:
    using Clip = std::shared_ptr<const Engine::AudioClip>;
    using Sounds = std::map<std::string, Clip, std::less<>>;
    static constexpr std::string_view log_prefix = "LocalizationManager: ";

    virtual ~LocalizationStorage() = default;

    // ---- Languages
    // Starts the language detection gives.
    virtual void InitLanguage() = 0;
    virtual void InitLanguage(Language required_lang) = 0;
    // The ready language, or the detected one (without availability test) while none is.
    virtual Language GetLoadedLang() const;
    virtual bool IsLanguageReady() const { return loaded_lang != Language::None; }

    // ---- Clips by lower-cased name; true when answered (a clip or, see below, none)
    virtual bool TryGetSoundLang(std::string_view name, Clip& clip) const;
    // An empty non-language set answers success with no clip.
    virtual bool TryGetSoundNonLang(std::string_view name, Clip& clip) const;

    // Adds under the lower-cased name; a second clip of that name is refused with a logged exception.
    static void AddSound(const Clip& clip, Sounds& dictionary);

    // The event every storage raises when a language is ready.
    static SafeEventSink<Language>& OnLanguageLoaded() { return onLanguageLoaded_; }

    Sounds language_sounds;
    Sounds nonlanguage_sounds;
    Language loaded_lang = Language::None;

    // Forgets the shared event's handlers (the World's teardown and tests).
    static void ResetStatic() { onLanguageLoaded_.Clear(); }

protected:
    // Records the language, starts its texts, saves it when `save`, raises OnLanguageLoaded.
    void SetReadyLanguage(Language lang, bool save);

private:
    static inline SafeEvent<Language> onLanguageLoaded_;
};

}  // namespace Brenk::Localization
