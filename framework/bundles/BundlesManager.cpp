/*
 * Holds the bundle settings in one optional that is filled on first use and hands out pointers to
 * the bundles inside it. At start the flow is StaticAwake, the manifest request, PrepareLoaders, a
 * wait until the zero scene is left, then PrepareNext, which loads the bundles that need it one
 * after another. Reloading runs from a forced manifest refresh through unloading and queueing to a
 * switch to the current scene.
 */
#include "framework/bundles/BundlesManager.h"

#include <optional>

#include "engine/content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/SceneManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/AwakeStatic.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/ModuleLog.h"
#include "framework/services/StaticState.h"

namespace Brenk::AssetBundles {
namespace {

std::optional<BundlesSettingsData> g_settings;
// The comma expression registers the reset hook during static initialisation and leaves true as
// the value.
const bool g_registered = (StaticState::OnReset(&BundlesManager::ResetStatic), true);

// Reads g_settings directly instead of calling settings(), so a log line can't trigger loading;
// before the settings exist, debug mode counts as off.
bool Debug() { return g_settings && g_settings->debug_mode; }
const ModuleLog& Log() {
    static const ModuleLog log(BundlesManager::kLogTag, &Debug);
    return log;
}

bool Allowed(std::string_view what) {
    if (BrenkSettings::AllowedAssetBundles()) return true;
    Log().Error("Asset bundle storage is switched off in the project settings: no bundle " + std::string(what));
    return false;
}

// Scene 0 is the one with build index 0; having no active scene also ends the wait.
Engine::Routine WaitZeroSceneUnloaded() {
    auto& world = StaticState::World();
    auto* scenes = &world.Scenes();
    co_await Engine::WaitUntil{[scenes] {
        auto* active = scenes->GetActiveScene();
        return active == nullptr || active->BuildIndex() != 0;
    }};
    BundlesManager::LogMessage("Zero scene left: preparing bundles", false);
}

}  // namespace

void BundlesManager::ResetStatic() {
    (void)g_registered;
    g_settings.reset();
    prepareNowIndex_ = 0;
}

// The loaded record is const and shared, so it is copied to give the bundles their own changeable
// state. A repeated call replaces the whole list, and bundle pointers taken earlier must not be
// used after it.
BundlesSettingsData& BundlesManager::Init() {
    (void)g_registered;
    std::shared_ptr<const BundlesSettingsData> loaded;
    if (auto* content = StaticState::GetContent()) loaded = content->Load<BundlesSettingsData>(kResourcePath);
    g_settings = loaded ? *loaded : BundlesSettingsData{};
    return *g_settings;
}

BundlesSettingsData& BundlesManager::settings() {
    if (!g_settings) Init();
    return *g_settings;
}

void BundlesManager::LogMessage(std::string_view msg, bool error) {
    if (error) Log().Error(msg);
    else Log().Info(msg);
}

ManagedBundle* BundlesManager::GetBundle(int index) {
    if (!Allowed("at index " + std::to_string(index))) return nullptr;
    auto& bundles = settings().bundles;
    if (index < 0 || index >= static_cast<int>(bundles.size())) {
        LogMessage("No bundle at index " + std::to_string(index), true);
        return nullptr;
    }
    return &bundles[static_cast<std::size_t>(index)];
}

// The first bundle in list order wins when several share a postfix; a postfix that matches none
// gives null without a log line.
ManagedBundle* BundlesManager::GetBundle(std::string_view postfix) {
    if (!Allowed("\"" + std::string(postfix) + "\"")) return nullptr;
    for (auto& bundle : settings().bundles)
        if (bundle.path.postfix == postfix) return &bundle;
    return nullptr;
}

// Checks the setting directly rather than through Allowed(), so asking for the count while storage
// is off gives 0 without an error line.
int BundlesManager::CountBundles() {
    return BrenkSettings::AllowedAssetBundles() ? static_cast<int>(settings().bundles.size()) : 0;
}

// The handler is attached before the load is asked for, so it is in place however soon the load
// ends. Without such a bundle it is dropped uncalled.
void BundlesManager::LoadForNextScene(int bundleIndex, ManagedBundle::Handler completed) {
    if (auto* bundle = GetBundle(bundleIndex)) bundle->OnNextLoad(std::move(completed)).LoadForNextScene();
}

void BundlesManager::LoadAsync(int bundleIndex, ManagedBundle::Handler completed) {
    if (auto* bundle = GetBundle(bundleIndex)) bundle->OnNextLoad(std::move(completed)).LoadAsync();
}

void BundlesManager::UpdateAndReloadAllBundles() {
    if (!Allowed("to reload")) return;
    (void)MainManifest::GetManifest(&MainManifest::UpdateAvailableLanguagesList, true);
    // Joins the forced load and runs after the list update.
    (void)MainManifest::GetManifest([](const MainManifest::Manifest& manifest) { ReloadAllBundlesAndScene(manifest); });
}

void BundlesManager::ReloadAllBundlesAndScene(const MainManifest::Manifest& manifest) {
    if (manifest) ReloadAllBundlesAndScene();
}

void BundlesManager::ReloadAllBundlesAndScene() {
    if (!Allowed("to reload")) return;
    for (auto& bundle : settings().bundles) {
        // Bundles that aren't loaded are left out, so a reload doesn't pull in ones nobody asked
        // for.
        if (!bundle.isLoaded()) continue;
        bundle.UnloadForReload();
        bundle.LoadForNextScene();
    }
    using Loader = SceneManagement::SceneLoaderBase;
    (void)Loader::SwitchToScene(Loader::GetCurrentSceneName());
}

void BundlesManager::StaticAwake() {
    AwakeStatic::Done<BundlesManager>();
    if (!BrenkSettings::AllowedAssetBundles()) return;
    (void)MainManifest::GetManifest(&BundlesManager::PrepareLoaders);
}

// The manifest is ignored, so preparation goes ahead even when none was obtained. Dependent logic
// is set up for the whole list before the first load.
void BundlesManager::PrepareLoaders(const MainManifest::Manifest&) {
    for (auto& bundle : settings().bundles) bundle.InitDependentLogic();
    prepareNowIndex_ = 0;
    // The wait is passed as a parameter because a coroutine keeps its parameters in its frame,
    // while captures would die with this temporary lambda.
    CoroutineHandler::Start(
        [](Engine::Routine wait) -> Engine::Routine {
            co_await std::move(wait);
            PrepareNext();
        }(WaitZeroSceneUnloaded()));
}

void BundlesManager::PrepareNext() {
    auto& bundles = settings().bundles;
    while (prepareNowIndex_ < static_cast<int>(bundles.size())) {
        // The index moves on before the load starts, so the completion handler resumes at the next
        // bundle. If bundle 0 needs nothing and bundle 1 does, the index is already 2 when bundle
        // 1 starts loading.
        auto& bundle = bundles[static_cast<std::size_t>(prepareNowIndex_++)];
        if (!bundle.IsNeedPrepareLoad()) continue;
        // One preparation at a time, in index order.
        bundle.OnNextLoad([](const ManagedBundle::Bundle&) { PrepareNext(); }).LoadAsync();
        return;
    }
}

}  // namespace Brenk::AssetBundles
