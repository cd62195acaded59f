/*
 * Fills the storage's two clip tables from resource folders and declares a language ready. The
 * shared clips are read once, at construction. A language's clips are read anew at each switch,
 * and they are in place before the base class announces the language.
 */
#include "framework/localization/LocalizationResources.h"

#include "engine/content/Content.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "framework/localization/Languages.h"
#include "framework/services/StaticState.h"

namespace Brenk::Localization {
namespace {

std::vector<LocalizationStorage::Clip> LoadClips(std::string_view folder) {
    // Without content the list is empty, so the language still becomes ready, only with no clips.
    auto* content = StaticState::GetContent();
    if (!content) return {};
    return content->GetResources().LoadAll<Engine::AudioClip>(folder);
}

}  // namespace

LocalizationResources::LocalizationResources() {
    for (const auto& clip : LoadClips(nonlanguage_path)) AddSound(clip, nonlanguage_sounds);
}

void LocalizationResources::InitLanguage() { InitLanguageSounds(::Languages::DetectLanguage(true)); }

void LocalizationResources::InitLanguage(Language required_lang) {
    // Asking again for the ready language reloads nothing and raises no event.
    if (required_lang == loaded_lang) return;
    if (!::Languages::IsAvailable(required_lang)) {
        Engine::Log::Error(std::string(log_prefix) + "Language are not available for project " +
                           std::string(LanguageName(required_lang)));
        return;
    }
    InitLanguageSounds(required_lang);
}

void LocalizationResources::InitLanguageSounds(Language required_lang) {
    // The table must be emptied first: AddSound refuses a name already present, so the old
    // language's clips would otherwise stay.
    language_sounds.clear();
    auto clips = LoadClips(std::string(multilanguage_path) + std::string(LanguageName(required_lang)) + "/");
    if (StaticState::HasWorld() && StaticState::World().GetApplication().Info().isDevelopmentBuild)
        Engine::Log::Info(std::string(log_prefix) + "Initialization localization resources for " +
                          std::string(LanguageName(required_lang)));
    for (const auto& clip : clips) AddSound(clip, language_sounds);
    SetReadyLanguage(required_lang, true);
}

}  // namespace Brenk::Localization
