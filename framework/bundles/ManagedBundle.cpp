/*
 * Takes one configured bundle from its address into memory and out again. PrepareLoader makes or
 * refreshes the loader and gives it a hash or version; the load methods pass through
 * PrepareLoadAction, which either answers from memory or registers OnBundleLoaded, and then start
 * a coroutine or join a scene transition. OnBundleLoaded replaces bundle_ and informs the
 * each-load handlers. Next-load handlers live in the loader and each-load handlers in the bundle
 * itself. The chained setters work on that same loader and create it on demand.
 */
#include "framework/bundles/ManagedBundle.h"

#include "engine/content/BundleManifest.h"
#include "engine/content/Content.h"
#include "engine/storage/Paths.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/bundles/LoadAssetBundle.h"
#include "framework/bundles/MainManifest.h"
#include "framework/bundles/ManagedBundleOffer.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/StaticState.h"

namespace Brenk::AssetBundles {
namespace {

// "a/b/voice" gives "voice", a path without a slash comes back whole, and one ending in a slash
// gives an empty string.
std::string LastComponent(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

void ManagedBundle::Describe(Engine::FieldVisitor& v) {
    // These strings are the field names the visitor sees, "allowRestartAfterErrorAttemts"
    // included, so changing one changes the record's format.
    v.Field("path", path)
        .Field("versionFolder", versionFolder)
        .Field("allowRestartAfterErrorAttemts", allowRestartAfterErrorAttemts)
        .Field("dependentScenesArray", dependentScenesArray)
        .Field("dependentAllScenes", dependentAllScenes)
        .Field("localized", localized)
        .Field("awakePrepare", awakePrepare)
        .Field("unloadOnOtherScenes", unloadOnOtherScenes);
}

// ---- Addresses

std::string ManagedBundle::GetURL(Language lang) const {
    const std::string streaming = StaticState::World().GetPaths().streamingAssets.string();
    // The marker "gvf" is replaced by the current global folder; another value, such as "v3", goes
    // into the address as it is.
    const std::string version = IsGlobalVersionFolder() ? BrenkSettings::settings().global_assets_version_folder()
                                                        : versionFolder;
    return path.Path(lang, streaming, PathInfo::GetPlatformFolderName(), version, false, true);
}

// For a localized bundle the result follows the language at the time of the call.
std::string ManagedBundle::ToString() const { return GetURL(localized ? LocalizationManager::GetLanguage() : Language::None); }

std::string ManagedBundle::name() const {
    // The loader's address comes first because SetTargetLang may have pointed it at a language
    // other than the current one.
    if (loader_) return LastComponent(loader_->identifier());
    // Language folder and file part are joined without a separator: "French" with the postfix
    // "x/_voice" gives "French_voice".
    if (localized) return LanguageFolderName(LocalizationManager::GetLanguage()) + LastComponent(path.postfix);
    return LastComponent(path.postfix);
}

std::uint32_t ManagedBundle::VersionFromFolder() const { return BrenkSettingsData::VersionNumber(versionFolder); }

// ---- Loader

void ManagedBundle::PrepareLoader(const std::string& url) {
    // A given address replaces the loader's own. Without one, a finished loader is reset for
    // another run, while an unfinished one keeps its address and progress.
    if (!loader_) {
        loader_ = std::make_shared<LoadAssetBundle>(url.empty() ? ToString() : url);
    } else if (!url.empty()) {
        loader_->SetURL(url);
    } else if (loader_->isDone()) {
        loader_->Reset();
    }
    if (BundleManifestStateExtension::HasState(BundlesManager::settings().manifest_state, ManifestLogic::CheckHashVersion)) {
        // The manifest may arrive after this bundle is gone, so the handler holds the loader
        // weakly.
        std::weak_ptr<LoadAssetBundle> weak = loader_;
        // Taken now, because the name can change with the language or the loader's address before
        // the manifest arrives.
        const std::string bundleName = name();
        (void)MainManifest::GetManifest([weak, bundleName](const MainManifest::Manifest& manifest) {
            if (auto loader = weak.lock(); loader && manifest) loader->SetHash(manifest->HashOf(bundleName));
        });
    } else if (IsGlobalVersionFolder()) {
        loader_->SetGlobalVersion();
    } else {
        loader_->SetVersion(VersionFromFolder());
    }
    loader_->AllowRestartAfterError(allowRestartAfterErrorAttemts);
}

LoadAssetBundle& ManagedBundle::GetLoader() {
    // PrepareLoader runs just for a missing loader, since it would reset a finished one on a mere
    // setter call.
    if (!loader_) PrepareLoader();
    return *loader_;
}

ManagedBundle& ManagedBundle::OnNextLoad(Handler callback) {
    GetLoader().AddHandler(std::move(callback));
    return *this;
}

ManagedBundle& ManagedBundle::OnNextLoad(Handler callback, const void* owner) {
    const auto id = GetLoader().AddHandler(std::move(callback));
    // Ids of handlers already called and dropped are forgotten on the way.
    std::erase_if(ownedHandlers_, [this](const auto& owned) { return !loader_->HasHandler(owned.second); });
    // An id of 0 stands for no registration, so there is nothing for the owner to take back.
    if (id != 0) ownedHandlers_.emplace_back(owner, id);
    return *this;
}

ManagedBundle& ManagedBundle::UnsubscribeNextLoad(const void* owner) {
    if (!loader_) return *this;
    // The predicate also removes the handler from the loader, which keeps both lists in step.
    std::erase_if(ownedHandlers_, [this, owner](const auto& owned) {
        if (owned.first != owner) return false;
        loader_->RemoveHandler(owned.second);
        return true;
    });
    return *this;
}

ManagedBundle& ManagedBundle::OnEachLoad(Handler callback) {
    // Stays for the bundle's lifetime and runs after successful loads. Empty functions are left
    // out because calling one would throw.
    if (callback) eachLoad_.push_back(std::move(callback));
    return *this;
}

ManagedBundle& ManagedBundle::SetTargetLang(Language target) {
    // The address stays in the loader, so the load call that follows, which passes none, uses this
    // language.
    PrepareLoader(GetURL(target));
    return *this;
}

ManagedBundle& ManagedBundle::SetHash(const Engine::Hash128& hash) {
    GetLoader().SetHash(hash);
    return *this;
}

ManagedBundle& ManagedBundle::SetHash(const Engine::BundleManifest* manifest) {
    // Without a manifest the loader keeps the hash or version it has.
    if (manifest) GetLoader().SetHash(manifest->HashOf(name()));
    return *this;
}

Engine::Hash128 ManagedBundle::GetHash() { return GetLoader().bundle_hash(); }

ManagedBundle& ManagedBundle::WaitNetworkReachable(bool wait_connection) {
    GetLoader().SetWaitNetworkReachable(wait_connection);
    return *this;
}

ManagedBundle& ManagedBundle::AllowUpdateApp(bool allow) {
    GetLoader().AllowUpdateApp(allow);
    return *this;
}

ManagedBundle& ManagedBundle::AllowRestartAfterError(bool allow) {
    GetLoader().AllowRestartAfterError(allow);
    return *this;
}

ManagedBundle& ManagedBundle::AllowRestartAfterError(int attempts) {
    GetLoader().AllowRestartAfterError(attempts);
    return *this;
}

bool ManagedBundle::IsCached() { return GetLoader().IsCached(); }

// The object can outlive its content, so holding a pointer is not enough.
bool ManagedBundle::isLoaded() const { return bundle_ && bundle_->IsLoaded(); }

float ManagedBundle::progress() const {
    // An unfinished loader takes precedence, so a reload shows its own progress although the old
    // bundle is still in memory.
    if (loader_ && !loader_->isDone()) return loader_->progress();
    return isLoaded() ? 1.0f : 0.0f;
}

// ---- Starting

bool ManagedBundle::PrepareLoadAction(std::string_view logText) {
    PrepareLoader();
    // Names are compared because a localized bundle may be in memory for another language, which
    // must not pass for the requested one. The waiting next-load handlers are served here; the
    // each-load handlers are not called.
    if (isLoaded() && bundle_->Name() == name()) {
        loader_->CallAndClearHandlers(bundle_);
        BundlesManager::LogMessage("Already loaded bundle: " + name(), false);
        return false;
    }
    // The bundle's own step runs last: after the handlers added before the start.
    loader_->RemoveHandler(completionId_);
    // With the earlier registration removed, repeated load calls leave a single completion step.
    // It captures this, so the bundle must stay at its address while a load is pending.
    completionId_ = loader_->AddHandler([this](const Bundle& b) { OnBundleLoaded(b); });
    BundlesManager::LogMessage(std::string(logText) + name(), false);
    return true;
}

ManagedBundle& ManagedBundle::LoadAsync() {
    if (!PrepareLoadAction("Init Async load bundle: ")) return *this;
    // A load already running takes the new handlers with it.
    if (loader_->loadPrepared() && !loader_->isDone()) return *this;
    loader_->Reset();
    // Clears the mark that an earlier load through a transition may have left on the same loader.
    loader_->SetQueuedForTransition(false);
    CoroutineHandler::Start(loader_->GetInstruction());
    return *this;
}

ManagedBundle& ManagedBundle::LoadForNextScene() {
    if (loader_) BundlesManager::LogMessage(std::string("State: ") + (loader_->isDone() ? "True" : "False"), false);
    if (!PrepareLoadAction("Init load for next scene bundle: ")) return *this;
    // A loader that has not finished is queued as it stands, so its progress is not thrown away.
    if (loader_->isDone()) loader_->Reset();
    loader_->SetQueuedForTransition(true);
    SceneManagement::SceneLoaderBase::AddLoadable(loader_.get());
    return *this;
}

ManagedBundle& ManagedBundle::LoadOnZeroScene() {
    // Checked before PrepareLoadAction, because LoadAsync makes that call itself.
    if (SceneManagement::SceneLoaderBase::IsSceneActive("None")) {
        if (!PrepareLoadAction("Init Zero scene load bundle: ")) return *this;
        if (loader_->isDone()) loader_->Reset();
        loader_->SetQueuedForTransition(true);
        SceneManagement::SceneLoaderBase::AddLoadable(loader_.get());
        return *this;
    }
    return LoadAsync();
}

void ManagedBundle::OnBundleLoaded(const Bundle& bundle) {
    // The loader has used up this registration, on failure as well as on success, so the id is
    // forgotten. After a failure the previous bundle stays in use.
    completionId_ = 0;
    if (!bundle) {
        BundlesManager::LogMessage("OnBundleLoaded is Null", false);
        return;
    }
    auto* content = StaticState::GetContent();
    // The old bundle is unloaded together with its objects, unless the load returned the same
    // bundle object, which would otherwise be destroyed just before use.
    if (bundle_ && bundle_ != bundle && bundle_->IsLoaded() && content) content->Bundles().Unload(*bundle_, true);
    bundle_ = bundle;
    // Called after bundle_ is replaced, so handlers can already fetch assets through this object.
    for (auto& each : eachLoad_) each(bundle);
    BundlesManager::LogMessage("Loaded in memory " + bundle->Name(), false);
}

void ManagedBundle::Unload(bool unloadAllLoadedObjects) { UnloadFromMemory(unloadAllLoadedObjects, true); }

void ManagedBundle::UnloadFromMemory(bool unloadAllLoadedObjects, bool warnEveryScene) {
    if (!bundle_) return;
    BundlesManager::LogMessage("Unload from memory " + bundle_->Name(), false);
    if (dependentAllScenes && warnEveryScene)
        BundlesManager::LogMessage(bundle_->Name() +
                                       " is dependent all scenes but you call unload Bundle. You must Load again for use "
                                       "Assets in Bundle",
                                   true);
    // The content service may be missing and the bundle may already be unloaded elsewhere; the
    // reference is dropped in either case.
    if (auto* content = StaticState::GetContent(); content && bundle_->IsLoaded())
        content->Bundles().Unload(*bundle_, unloadAllLoadedObjects);
    bundle_.reset();
}

void ManagedBundle::AbortLoad() {
    // The loader object is kept, since a later load prepares and reuses it.
    if (loader_) loader_->Dispose();
    completionId_ = 0;
}

void ManagedBundle::Dispose() {
    // The load ends first, so it cannot finish after the unload and fill bundle_ again. Objects
    // already loaded from the bundle are kept.
    AbortLoad();
    Unload(false);
}

// ---- Scenes

bool ManagedBundle::NeedsScene(std::string_view scene) const {
    // Names must match exactly. An empty list gives false, even when dependentAllScenes is set.
    for (const auto& s : dependentScenesArray)
        if (s == scene) return true;
    return false;
}

void ManagedBundle::InitDependentLogic() {
    // No scene offer is made here: a bundle needed everywhere is not unloaded on the way out of a
    // scene.
    if (dependentAllScenes) {
        LoadForNextScene();
        return;
    }
    if (dependentScenesArray.empty()) return;
    SceneManagement::SceneLoaderBase::AddOffer(std::make_shared<ManagedBundleOffer>(*this));
    // The offer serves later transitions; the scene being entered now is checked directly.
    if (NeedsScene(SceneManagement::SceneLoaderBase::GetTargetSceneName())) LoadForNextScene();
}

bool ManagedBundle::IsNeedPrepareLoad() {
    // Bundles for all scenes are left out because InitDependentLogic queues them anyway.
    if (dependentAllScenes || !awakePrepare || isLoaded()) return false;
    if (!unloadOnOtherScenes || dependentScenesArray.empty()) return true;
    // A bundle that leaves memory outside its scenes is prepared just to get it into the cache, so
    // a cached one needs nothing. The check creates the loader when there is none.
    return !IsCached();
}

}  // namespace Brenk::AssetBundles
