#pragma once
// Texts by key and sound clips by name for the current language, through one
// static facade: the sound storage in use and the text table of the current
// language. The table is replaced only when a new one has loaded, so the old
// language answers while the new one loads. A text file that fails for a
// language other than the main one falls back to the main language's file.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/localization/LocalizationStorage.h"
#include "framework/localization/LocalizationText.h"
#include "framework/services/Language.h"
#include "framework/services/SafeEvent.h"
#include "framework/services/TextFormat.h"

namespace Brenk {

namespace Localization {
class LoadableLangText;
}

class LocalizationManager {
public:
    static constexpr std::string_view log_prefix = "LocalizationManager: ";
    static constexpr std::string_view earlyTryMessage =
        "Resources are still being analyzed. Everything should be ready during the transition from the "
        "initialization scene.";

    // ---- Storage and language
    // Takes the storage and starts `target`, or the detected language for None.
    static void Initialize(std::unique_ptr<Localization::LocalizationStorage> storage_handler, Language target);
    static void SetLanguage(Language lang);
    // The storage's language; without a storage the detected one (no availability test).
    static Language GetLanguage();
    static Localization::LocalizationStorage* Storage() { return storage_.get(); }

    // ---- Texts
    static Language loaded_text_lang();
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defValue);
    static const Localization::LocalizationText* Text() { return localization_text_.get(); }
    // Starts loading the text file of `lang` unless texts are off or that table is loaded.
    static void InitLanguageText(Language lang);
    static void ResultLoadTextHandler(std::unique_ptr<Localization::LocalizationText> result, bool successfully,
                                      Language lang);
    // ".json", ".xml", or empty.
    static std::string FileExtension(TextFormat format);
    // The text file load now running, if any.
    static Localization::LoadableLangText* PendingText() { return pendingText_.get(); }

    // ---- Sounds
    static Localization::LocalizationStorage::Clip GetSound(std::string_view name);
    static void AddSound(const Localization::LocalizationStorage::Clip& clip, bool multilanguage);

    // A language is ready (the storage's shared event).
    static SafeEventSink<Language>& OnLanguageLoaded() { return Localization::LocalizationStorage::OnLanguageLoaded(); }

    // Takes a text load for the first transition out of the zero scene; false when the
    // load is to start at once. Installed by the start-up, which knows the scene loader.
    using ZeroSceneLoad = std::function<bool(const std::shared_ptr<Localization::LoadableLangText>&)>;
    static void SetZeroSceneLoad(ZeroSceneLoad hook) { zeroSceneLoad_ = std::move(hook); }

    // Drops storage, table, running load and the zero-scene hook (the World's teardown and tests).
    static void ResetStatic();

private:
    static void StartText(std::shared_ptr<Localization::LoadableLangText> loadable);

    static inline std::unique_ptr<Localization::LocalizationStorage> storage_;
    static inline std::unique_ptr<Localization::LocalizationText> localization_text_;
    static inline std::shared_ptr<Localization::LoadableLangText> pendingText_;
    static inline ZeroSceneLoad zeroSceneLoad_;
};

}  // namespace Brenk
