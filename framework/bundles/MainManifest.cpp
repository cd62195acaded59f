/*
 * Keeps one buffered manifest and one running loader in static state, and derives the list of
 * available languages from the manifest's bundle names. GetManifest answers from the buffer, joins
 * the load under way or starts a new one. Buffer is registered on a new loader ahead of the
 * caller's handler and turns the result into Loaded or NotFound. The state also decides whether a
 * new load may raise the cache version: Empty allows it when a refresh is due, Unloaded does not.
 */
#include "framework/bundles/MainManifest.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/storage/Preferences.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/bundles/LoadManifestBundle.h"
#include "framework/localization/Languages.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/views/WaitAllowInternet.h"

namespace Brenk::AssetBundles {
namespace {

// The comma expression registers the reset during static initialization and leaves a value to
// store.
const bool g_registered = (StaticState::OnReset(&MainManifest::ResetStatic), true);

}  // namespace

void MainManifest::ResetStatic() {
    (void)g_registered;
    // Disposed before the reference is dropped, because a transition queue or coroutine may still
    // be working with the loader.
    if (loader_) loader_->Dispose();
    loader_.reset();
    instance_.reset();
    manifest_state_ = State::Empty;
}

bool MainManifest::IsEnabledManifestLogic() {
    return BrenkSettings::AllowedAssetBundles() &&
           !BundleManifestStateExtension::HasState(BundlesManager::settings().manifest_state, ManifestLogic::Disabled);
}

int MainManifest::StoredCacheVersion() {
    const int stored = StaticState::World().Prefs().GetInt(lastManifestCachePref, 0);
    // Anything outside 1..15 (damaged or from an older scheme) wraps into it.
    if (stored <= 0) return 0;
    // Values 1 to 15 come back unchanged: 15 gives 14 % 15 + 1 = 15. A stored 16 becomes 1 and 20
    // becomes 5.
    return (stored - 1) % kCacheVersions + 1;
}

void MainManifest::Unload() {
    instance_.reset();
    // Unloaded instead of Empty makes the next GetManifest load again without raising the cache
    // version, so the same version number is requested.
    manifest_state_ = State::Unloaded;
}

void MainManifest::Buffer(const Manifest& manifest) {
    instance_ = manifest;
    // A failed load is remembered as NotFound, which GetManifest treats as an answer; it is not
    // tried again until a forced call, Unload or ResetStatic.
    manifest_state_ = manifest ? State::Loaded : State::NotFound;
    loader_.reset();
}

LoadManifestBundle* MainManifest::GetManifest(Handler result_call, bool force_up_version) {
    (void)g_registered;
    if (!result_call) throw std::invalid_argument("Value cannot be null. Parameter name: resul_call");
    if (!force_up_version && (manifest_state_ == State::Loaded || manifest_state_ == State::NotFound)) {
        result_call(instance_);
        return nullptr;
    }
    // A request during a load just adds its handler. This holds for a forced one as well, which
    // then raises no version.
    if (loader_) {
        loader_->OnComplete(std::move(result_call));
        return loader_.get();
    }
    if (!IsEnabledManifestLogic()) {
        manifest_state_ = State::NotFound;
        result_call(nullptr);
        return nullptr;
    }
    auto& prefs = StaticState::World().Prefs();
    const auto& settings = BundlesManager::settings();
    int cache = StoredCacheVersion();
    const bool online = WaitAllowInternet::CurrentState() != Engine::NetworkState::NotReachable;
    // A delay of zero or less makes a refresh due at each start from Empty.
    const bool due = settings.update_manifest_delay <= 0 ||
                     Utils::HasTimePassed(timeCheckManifestPref, static_cast<double>(settings.update_manifest_delay), true);
    // Offline, the old number is kept even for a forced call, so a copy cached under it can still
    // match.
    if (online && (force_up_version || (manifest_state_ == State::Empty && due))) {
        // Moves 0 to 1, 14 to 15 and 15 back to 1.
        cache = NextCacheVersion(cache);
        prefs.SetInt(lastManifestCachePref, cache);
        if (settings.update_manifest_delay > 0) Utils::SetCurrentTimeToPref(timeCheckManifestPref);
        else NextFrameCall::SavePrefs();
    }
    manifest_state_ = State::Empty;
    loader_ = std::make_shared<LoadManifestBundle>();
    loader_->OnComplete(&MainManifest::Buffer);
    loader_->OnComplete(std::move(result_call));
    // With global version 7 and cache version 3 this is 7 * 4 = 28, and the next refresh gives 35.
    // The + 1 keeps the product from being zero while the cache version is still 0.
    loader_->SetVersion(BrenkSettings::settings().global_assets_version() * static_cast<std::uint32_t>(cache + 1));
    loader_->AllowUpdateApp(false).AllowRestartAfterError(0).SetWaitNetworkReachable(settings.wait_network_for_sounds);
    // Kept for the comparison at the end, since Buffer clears loader_ when the load finishes
    // during the start.
    auto* running = loader_.get();
    // In the "None" scene the load joins the transition's queue; elsewhere it runs at once as a
    // coroutine.
    if (SceneManagement::SceneLoaderBase::IsSceneActive("None")) {
        running->SetQueuedForTransition(true);
        SceneManagement::SceneLoaderBase::AddLoadable(running);
    } else {
        CoroutineHandler::Start(running->GetInstruction());
    }
    // A local manifest is read at once and may already be buffered (and the loader gone).
    return loader_.get() == running ? running : nullptr;
}

std::optional<std::vector<Language>> MainManifest::GetAvailableInManifes(const Engine::BundleManifest* manifest,
                                                                         std::vector<std::string>* not_localized_result) {
    if (!manifest) {
        if (StaticState::World().GetApplication().Info().isDevelopmentBuild)
            Engine::Log::Warning(
                "Main Asset Bundle Manifest are not found and added available languages skipped.\nAsset Bundle with main "
                "Manifest must be placed: " +
                LoadManifestBundle::GetMainManifestURL());
        // No value means "unknown", which differs from an empty list: the caller then leaves the
        // configured languages alone.
        return std::nullopt;
    }
    std::vector<Language> out = BrenkSettings::settings().localized_local_storage;
    const auto& bundles = BundlesManager::settings().bundles;
    // The first configured bundle's postfix is what voice bundle names end in. With a postfix "_v"
    // the cut is 2, and "French_v" is looked up as "French".
    const std::size_t cut = bundles.empty() ? 0 : bundles.front().path.postfix.size();
    for (const auto& entry : manifest->Bundles()) {
        Language lang = Language::None;
        if (entry.name.size() > cut) lang = Utils::ToEnum(std::string_view(entry.name).substr(0, entry.name.size() - cut), Language::None);
        const bool numeric = !entry.name.empty() && std::isdigit(static_cast<unsigned char>(entry.name.front()));
        // The cut above goes by length alone, so the ending is checked here. Names starting with a
        // digit are refused even if ToEnum returns a value for them.
        if (lang == Language::None || numeric || !entry.name.ends_with(bundles.empty() ? "" : bundles.front().path.postfix)) {
            if (not_localized_result) not_localized_result->push_back(entry.name);
            continue;
        }
        // Languages from local storage are in the list already and may have a bundle too.
        if (std::find(out.begin(), out.end(), lang) == out.end()) out.push_back(lang);
    }
    return out;
}

void MainManifest::UpdateAvailableLanguagesList(const Manifest& manifest) {
    // Without a manifest or the CheckLanguages flag, the list in the settings stays as it is.
    if (!manifest || !BundleManifestStateExtension::HasState(BundlesManager::settings().manifest_state, ManifestLogic::CheckLanguages))
        return;
    if (auto languages = GetAvailableInManifes(manifest.get(), nullptr)) BrenkSettings::settings().available_languages = *languages;
}

}  // namespace Brenk::AssetBundles
