#include "framework/startup/FrameworkStartUp.h"

#include <array>
#include <string>

#include "engine/core/World.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/pause/PauseManager.h"
#include "framework/pause/TweenEngineInit.h"
#include "framework/services/AwakeStatic.h"
#include "framework/scenes/FrameworkSceneOffers.h"
#include "framework/scenes/LoadResources.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/Utils.h"
#include "framework/startup/InitLocalization.h"
#include "framework/startup/TryLaterOnFailedTransition.h"
#include "services/adsfacade/AdsManager.h"
#include "services/analytics/AnalyticsSdkSink.h"
#include "services/store/CheckVersionModule.h"

namespace Brenk {
namespace {

// The framework's marked offers, and the download line in the manager's language.
void SceneOffers() {
    FrameworkSceneOffers::StaticAwake();
    LoadResources::SetLanguageSource(&LocalizationManager::GetLanguage);
}

// Later services take their places above the scene loader's entry: its switch to the
// first scene waits for the end of this frame, so what they queue rides that transition.
constexpr std::array<FrameworkStartUp::Initializer, 10> kList{{
    {"AnalyticsSdkSink", &AnalyticsLog::AnalyticsSdkSink::StaticAwake},
    // The bundle storage, then the language: the voice bundles and the text file it queues
    // ride the first transition.
    {"BundlesManager", &AssetBundles::BundlesManager::StaticAwake},
    {"InitLocalization", &Localization::InitLocalization::Init},
    {"TryLaterOnFailedTransition", &TryLaterOnFailedTransition::StaticAwake},
    {"PauseManager", &PauseManager::StaticAwake},
    {"TweenEngineInit", &TweenEngineInit::InitDefault},
    // The ads state, the default banner lifecycle, then the SDK's manager 5 s later.
    {"AdsManager", &AdsManager::AwakeManager},
    // On Android the store version check on the next frame.
    {"CheckVersionModule", &CheckVersionModule::StaticAwake},
    {"FrameworkSceneOffers", &SceneOffers},
    // Keep last.
    {"SceneLoaderBase", &SceneManagement::SceneLoaderBase::StaticAwake},
}};

}  // namespace

std::span<const FrameworkStartUp::Initializer> FrameworkStartUp::List() { return kList; }

void FrameworkStartUp::Register(Engine::World& world) {
    world.AddLoadTimeInitializer(Engine::LoadTime::AfterSceneLoad, [](Engine::World&) { Run(); });
}

void FrameworkStartUp::Run() {
    for (const auto& initializer : kList) {
        try {
            initializer.run();
        } catch (const AwakeStatic::SkipAwakeStatic&) {
            // Static start-up is off in the project settings: this service stays unbuilt.
        } catch (...) {
            Utils::LogCurrentException(std::string(initializer.name) + " StaticAwake");
        }
    }
}

}  // namespace Brenk
