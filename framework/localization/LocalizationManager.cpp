/*
 * Keeps the shared localization state: the storage for language and sounds, the current text table
 * and the text load in progress. A text load goes from InitLanguageText through StartText to
 * ResultLoadTextHandler, which installs the table or tries the main language. The previous table
 * keeps answering until a new one is installed, so loaded_text_lang can differ from GetLanguage
 * meanwhile. Before the table or storage exists, text lookups return the default and sound lookups
 * return null.
 */
#include "framework/localization/LocalizationManager.h"

#include "engine/base/Log.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LoadableLangText.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/StaticState.h"

namespace Brenk {
namespace {

// The comma expression registers the reset during static initialization and then yields true as
// the value to store.
const bool g_registered = (StaticState::OnReset(&LocalizationManager::ResetStatic), true);

std::string Early(std::string_view what, std::string_view name) {
    return std::string(LocalizationManager::log_prefix) + "You try to get the " + std::string(what) + " [" +
           std::string(name) + "] early. " + std::string(LocalizationManager::earlyTryMessage);
}

}  // namespace

void LocalizationManager::ResetStatic() {
    (void)g_registered;
    // Disposing comes before the release because the routine holds its own reference; dropping
    // this one alone would let the old load finish and report after the reset.
    if (pendingText_) pendingText_->Dispose();
    pendingText_.reset();
    localization_text_.reset();
    storage_.reset();
    zeroSceneLoad_ = nullptr;
    Localization::LocalizationStorage::ResetStatic();
}

void LocalizationManager::Initialize(std::unique_ptr<Localization::LocalizationStorage> storage_handler, Language target) {
    (void)g_registered;
    storage_ = std::move(storage_handler);
    // A null storage is accepted: it removes the current one, and GetLanguage goes back to
    // detection.
    if (!storage_) return;
    if (target != Language::None) storage_->InitLanguage(target);
    else storage_->InitLanguage();
}

// Before Initialize has installed a storage, the request is dropped, not remembered.
void LocalizationManager::SetLanguage(Language lang) {
    if (storage_) storage_->InitLanguage(lang);
}

Language LocalizationManager::GetLanguage() {
    // With false, detection returns the device language even when it is not offered.
    return storage_ ? storage_->GetLoadedLang() : ::Languages::DetectLanguage(false);
}

Language LocalizationManager::loaded_text_lang() {
    return localization_text_ ? localization_text_->loaded_lang : Language::None;
}

std::string LocalizationManager::GetString(std::string_view key) { return GetString(key, Localization::LocalizationText::empty); }

std::string LocalizationManager::GetString(std::string_view key, std::string_view defValue) {
    if (localization_text_) return localization_text_->Get(key, defValue);
    // With the format set to None a missing table is expected, so the default is returned without
    // an error.
    if (BrenkSettings::settings().locale_text_format != TextFormat::None) Engine::Log::Error(Early("string", key));
    return std::string(defValue);
}

std::string LocalizationManager::FileExtension(TextFormat format) {
    switch (format) {
        case TextFormat::JsonSingleRoot:
        case TextFormat::JsonSeveralRoot: return ".json";
        case TextFormat::XmlSingleRoot:
        case TextFormat::XmlSeveralRoot: return ".xml";
        // Other formats get no extension, so their address is requested unchanged.
        default: return {};
    }
}

void LocalizationManager::InitLanguageText(Language lang) {
    const auto& settings = BrenkSettings::settings();
    if (settings.locale_text_format == TextFormat::None) return;
    if (localization_text_ && localization_text_->loaded_lang == lang) return;
    StartText(std::make_shared<Localization::LoadableLangText>(settings.localized_text_path, settings.locale_text_format,
                                                              &LocalizationManager::ResultLoadTextHandler, lang));
}

void LocalizationManager::StartText(std::shared_ptr<Localization::LoadableLangText> loadable) {
    // A newer language wins: the running load ends at its next step without reporting.
    if (pendingText_) pendingText_->Dispose();
    // Set before the routine starts, because a resource load can fail inside Start. The handler
    // then enters StartText again for the main language and replaces this pointer while the outer
    // routine is still on the stack.
    pendingText_ = std::move(loadable);
    // In the zero scene it rides the first transition.
    if (zeroSceneLoad_ && zeroSceneLoad_(pendingText_)) return;
    // Its routine holds it; a resource text is in before this returns.
    CoroutineHandler::Start(pendingText_->GetInstruction());
}

void LocalizationManager::ResultLoadTextHandler(std::unique_ptr<Localization::LocalizationText> result, bool successfully,
                                                Language lang) {
    if (successfully && result) {
        // The language is set before the table is installed, because InitLanguageText compares it
        // to skip a load already done.
        result->loaded_lang = lang;
        localization_text_ = std::move(result);
        return;
    }
    const Language main = ::Languages::GetMainLanguage();
    // If German fails and English is the main language, English is loaded next. If English fails
    // too, lang equals main and the chain ends. The table in use stays in place throughout.
    if (lang != main) InitLanguageText(main);
    Engine::Log::Warning(std::string(log_prefix) + "Text file for " + std::string(LanguageName(lang)) + " not found !");
}

Localization::LocalizationStorage::Clip LocalizationManager::GetSound(std::string_view name) {
    if (!storage_) {
        Engine::Log::Error(Early("AudioClip", name));
        return nullptr;
    }
    Localization::LocalizationStorage::Clip clip;
    // The language's own sounds are searched first, so they win over a common sound of the same
    // name.
    if (storage_->TryGetSoundLang(name, clip) || storage_->TryGetSoundNonLang(name, clip)) return clip;
    Engine::Log::Error(std::string(log_prefix) + "Sound [" + std::string(name) + "] not found!");
    return nullptr;
}

void LocalizationManager::AddSound(const Localization::LocalizationStorage::Clip& clip, bool multilanguage) {
    // Checked before the storage, because the message for a missing storage reads the clip's name.
    if (!clip) {
        Engine::Log::Error(std::string(log_prefix) + "You try to add the NULL AudioClip");
        return;
    }
    if (!storage_) {
        Engine::Log::Error(std::string(log_prefix) + "You try to add the AudioClip [" + clip->name + "] early. " +
                           std::string(earlyTryMessage));
        return;
    }
    // The lists belong to the storage, and the flag decides which of GetSound's two searches can
    // find the clip.
    Localization::LocalizationStorage::AddSound(clip, multilanguage ? storage_->language_sounds : storage_->nonlanguage_sounds);
}

}  // namespace Brenk
