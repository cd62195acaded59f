/*
 * Takes the voice language from the manifest's answer to stored clips. The constructor's manifest
 * request leads to InitMainManifest, which starts the shared sounds and hands the detected
 * language to InitLanguage(Language); that overload settles the target and starts the download,
 * and InitLanguage(Bundle) takes the result. target_lang is the language asked for and loaded_lang
 * the one in use, and the two differ while a download runs. LoadClips credits an arriving bundle
 * to target_lang, so a change of target must first abort the running load.
 */
#include "framework/bundles/LocalizationBundles.h"

#include "engine/content/AssetBundle.h"
#include "engine/content/AudioClip.h"
#include "engine/base/Log.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/localization/Languages.h"
#include "framework/services/BrenkSettings.h"

namespace Brenk::AssetBundles {
namespace {

constexpr std::string_view kLog = "LocalizationManager: ";

}  // namespace

LocalizationBundles::LocalizationBundles() : self_(std::make_shared<LocalizationBundles*>(this)) {
    // GetManifest may answer before it returns, so InitMainManifest can run inside this
    // constructor; self_ is therefore made in the initializer list. The weak copy lets a later
    // answer find out that the storage is gone.
    std::weak_ptr<LocalizationBundles*> weak = self_;
    (void)MainManifest::GetManifest([weak](const MainManifest::Manifest& manifest) {
        if (auto self = weak.lock()) (*self)->InitMainManifest(manifest);
    });
}

// Expires the weak handles before the other members are destroyed, so a late handler finds nothing
// to call.
LocalizationBundles::~LocalizationBundles() { self_.reset(); }

void LocalizationBundles::InitMainManifest(const MainManifest::Manifest& manifest) {
    std::weak_ptr<LocalizationBundles*> weak = self_;
    if (auto* sounds = BundlesManager::GetBundle(BundlesManager::nonLocalizedBundle)) {
        // Registered for repeated loads, not just the next one, so a reload of this bundle refills
        // nonlanguage_sounds.
        sounds->OnEachLoad([weak](const ManagedBundle::Bundle& b) {
            if (auto self = weak.lock()) (*self)->InitNonLanguage(b);
        });
        sounds->WaitNetworkReachable(BundlesManager::settings().wait_network_for_sounds).LoadOnZeroScene();
    }
    // The list is refreshed first because InitLanguage asks whether the language is available.
    MainManifest::UpdateAvailableLanguagesList(manifest);
    InitLanguage(::Languages::GetOverrideLanguage(::Languages::DetectLanguage(false)));
}

void LocalizationBundles::SetTarget(Language lang) {
    // Stored before the event, so listeners that read target_lang see the new value.
    target_lang = lang;
    onTargetChanged_.Invoke(lang);
}

void LocalizationBundles::InitLanguage(Language required_lang) {
    if (required_lang == target_lang) return;
    auto* voice = BundlesManager::GetBundle(BundlesManager::localizedBundle);
    // The voice bundle reuses one loader for the different languages, so the earlier download has
    // to end before the address changes.
    if (target_lang != Language::None && voice) voice->AbortLoad();
    const Language main = ::Languages::GetMainLanguage();
    const bool manifestLoaded = MainManifest::GetState() == MainManifest::State::Loaded;
    // Without a loaded manifest the request goes through unchecked, and a missing bundle shows up
    // as a null result later.
    if (manifestLoaded && !::Languages::IsAvailable(required_lang)) {
        // A language in use is preferred to the main one: with A loaded and an unlisted B
        // requested, the target returns to A and nothing is downloaded.
        if (loaded_lang != Language::None) {
            SetTarget(loaded_lang);
            return;
        }
        if (required_lang == main) {
            Engine::Log::Error(std::string(kLog) + "Initialization language are skipped because " +
                               std::string(LanguageName(main)) + " bundles not found.");
            return;
        }
        required_lang = main;
    }
    SetTarget(required_lang);
    // Happens on A, B, A while B still downloads: B was aborted above and A's clips are still in
    // place.
    if (target_lang == loaded_lang) return;
    if (!voice) {
        // No voice bundle is configured, so the null bundle takes the same path as a failed
        // download.
        InitLanguage(ManagedBundle::Bundle{});
        return;
    }
    // False just for a language other than the main one that is requested while no manifest is
    // loaded.
    const bool allow = manifestLoaded || target_lang == main;
    std::weak_ptr<LocalizationBundles*> weak = self_;
    voice->SetTargetLang(target_lang)
        .OnNextLoad([weak](const ManagedBundle::Bundle& b) {
            if (auto self = weak.lock()) (*self)->InitLanguage(b);
        })
        .AllowRestartAfterError(allow)
        .AllowUpdateApp(allow)
        .WaitNetworkReachable(BundlesManager::settings().wait_network_for_sounds)
        .LoadOnZeroScene();
}

void LocalizationBundles::InitLanguage(const ManagedBundle::Bundle& loaded_bundle) {
    if (loaded_bundle) {
        LoadClips(loaded_bundle, true);
        return;
    }
    if (BundlesManager::settings().debug_mode)
        Engine::Log::Warning(std::string(kLog) + "InitLanguage failure - AssetBundle is null!");
    if (loaded_lang != Language::None) return;  // the language in use stays
    const Language main = ::Languages::GetMainLanguage();
    if (target_lang == main) {
        // No voice at all: the main language still gets its texts, and is not stored as chosen.
        SetReadyLanguage(main, false);
        return;
    }
    // A cleared target makes InitLanguage skip AbortLoad, so the loader is not disposed from
    // inside its own handler. The fallback happens once: if the main language fails too, the
    // branch above ends it.
    target_lang = Language::None;
    InitLanguage(main);
}

void LocalizationBundles::InitNonLanguage(const ManagedBundle::Bundle& loaded_bundle) {
    if (!loaded_bundle) {
        Engine::Log::Error(std::string(kLog) + "InitNonLanguage failure - AssetBundle is null!");
        return;
    }
    LoadClips(loaded_bundle, false);
}

void LocalizationBundles::LoadClips(const ManagedBundle::Bundle& bundle, bool localized) {
    auto clips = bundle->LoadAllAssets<Engine::AudioClip>();
    // An empty bundle leaves the previous set untouched, yet a localized one still makes its
    // language ready below.
    if (clips.empty()) {
        Engine::Log::Error(std::string(kLog) + (localized ? "Localized" : "Non-Localized") + " AssetBundle have no AudioClips");
    } else {
        auto& set = localized ? language_sounds : nonlanguage_sounds;
        set.clear();
        for (const auto& clip : clips) AddSound(clip, set);
    }
    if (localized) SetReadyLanguage(target_lang, true);
}

Language LocalizationBundles::GetLoadedLang() const {
    // Returns the target even while its bundle is still downloading; detection answers until a
    // target exists.
    return target_lang != Language::None ? target_lang : ::Languages::DetectLanguage(true);
}

void LocalizationBundles::LanguageBundleFreeMemory() {
    language_sounds.clear();
    if (auto* voice = BundlesManager::GetBundle(BundlesManager::localizedBundle)) voice->Unload(true);
    loaded_lang = Language::None;
}

std::string LocalizationBundles::GetLangBundlePath(Language language) {
    if (language == Language::None) return {};
    auto* voice = BundlesManager::GetBundle(BundlesManager::localizedBundle);
    if (!voice) return {};
    // The temporary bundle takes over just the path, so its versionFolder keeps the default that
    // stands for the global version folder, whatever the configured bundle says.
    ManagedBundle copy;
    copy.path = voice->path;
    return copy.GetURL(language);
}

}  // namespace Brenk::AssetBundles
