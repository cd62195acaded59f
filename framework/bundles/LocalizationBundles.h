#pragma once
// The sound storage over asset bundles: the current language's voice clips from
// bundle 0 (downloaded per language), the clips of every language from bundle 1.
// The language is checked against the main manifest and falls back to the main
// language; when even that bundle fails, the main language is made ready
// without voice (and not saved), so its texts still load. A new language while
// a voice bundle downloads ends that download.

#include <memory>

#include "framework/bundles/MainManifest.h"
#include "framework/bundles/ManagedBundle.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/services/SafeEvent.h"

namespace Brenk::AssetBundles {

class LocalizationBundles final : public Localization::LocalizationStorage {
public:
    // Asks the manifest; once it is known, loads bundle 1 and starts the detected language.
    LocalizationBundles();
    ~LocalizationBundles() override;

    // Nothing: this storage starts its language once the manifest is known.
    void InitLanguage() override {}
    void InitLanguage(Language required_lang) override;
    Language GetLoadedLang() const override;
    bool IsLanguageReady() const override { return loaded_lang != Language::None && loaded_lang == target_lang; }

    void InitLanguage(const ManagedBundle::Bundle& loaded_bundle);
    void InitNonLanguage(const ManagedBundle::Bundle& loaded_bundle);
    void LanguageBundleFreeMemory();
    // Bundle 0's address for a language with the global version folder; empty for None.
    static std::string GetLangBundlePath(Language language);

    Language target_lang = Language::None;
    SafeEventSink<Language>& OnTargetChanged() { return onTargetChanged_; }

private:
    void InitMainManifest(const MainManifest::Manifest& manifest);
    void SetTarget(Language lang);
    void LoadClips(const ManagedBundle::Bundle& bundle, bool localized);

    SafeEvent<Language> onTargetChanged_;
    // Handlers given to bundles and the manifest hold this, not the storage.
    std::shared_ptr<LocalizationBundles*> self_;
};

}  // namespace Brenk::AssetBundles
