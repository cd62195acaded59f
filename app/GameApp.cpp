/*
 * Wires the game to a World in a fixed order: component and record types are registered, the
 * content is built on those registries, and static services are then pointed at the content and
 * the platform's services. Scenes and load-time initialisers are registered last and do their work
 * when the World boots. The destructor takes this apart again, starting with the scenes. The World
 * must outlive this object, and this object must still exist when the World boots, because one
 * initialiser captures it.
 */
#include "app/GameApp.h"

#include "app/DemoScene.h"
#include "app/UiDemoFade.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/content/ContentRecords.h"
#include "engine/content/SceneList.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/UiComponents.h"
#include "framework/bundles/BundleRecords.h"
#include "framework/bundles/BundleWidgetComponents.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/services/FrameworkRecords.h"
#include "framework/services/AwakeStatic.h"
#include "framework/services/StaticState.h"
#include "framework/startup/FrameworkStartUp.h"
#include "framework/views/FrameworkViewComponents.h"
#include "framework/widgets/FrameworkWidgetComponents.h"
#include "game/menus/MenuComponents.h"
#include "game/runner/RunnerComponents.h"
#include "game/shell/Runner.h"
#include "game/shell/InterstitialAdsOffer.h"
#include "game/shell/PromoInterAdOffer.h"
#include "game/shell/ShellComponents.h"
#include "game/shell/SmallBannerLifecycle.h"
#include "game/state/StateRecords.h"
#include "game/treatment/TreatmentComponents.h"
#include "services/adsfacade/AdsManager.h"
#include "services/adsfacade/LastPageAd.h"
#include "services/analytics/AnalyticsSdk.h"
#include "services/store/CheckVersionModule.h"
#include "services/notifications/NotificationTypes.h"

namespace App {

// Members are initialised in the order the class declares them, so platform_ has to stay declared
// before adsView_, which takes its ads object.
GameApp::GameApp(Engine::World& world, std::unique_ptr<Engine::IAudioBackend> sound)
    : world_(world), tweens_(Engine::TweenSystem::Install(world, kTweenCapacity)), platform_(world), adsView_(world, platform_.Ads()) {
    Engine::AudioDevice::Install(world, std::move(sound));
    // Both registries are filled before the content is made from them further down. A new
    // component or record type belongs in this block.
    Engine::RegisterUiComponents(components_);
    Engine::RegisterPhysicsComponents(components_);
    Engine::RegisterAnimationComponents(components_);
    Engine::RegisterAudioComponents(components_);
    Brenk::RegisterFrameworkViewComponents(components_);
    Brenk::RegisterFrameworkWidgetComponents(components_);
    Brenk::AssetBundles::RegisterBundleWidgetComponents(components_);
    QuenbyKids::Molari::Core::RegisterShellComponents(components_);
    QuenbyKids::Molari::UI::RegisterMenuComponents(components_);
    QuenbyKids::Molari::UI::RegisterMenuBindings();
    QuenbyKids::Molari::UI::RegisterTreatmentComponents(components_);
    QuenbyKids::Molari::UI::RegisterTreatmentBindings();
    QuenbyKids::Runner::RegisterRunnerComponents(components_);
    Engine::RegisterAnimationRecords(records_);
    Brenk::RegisterFrameworkRecords(records_);
    Brenk::AssetBundles::RegisterBundleRecords(records_);
    Engine::RegisterContentRecords(records_);
    QuenbyKids::Molari::Core::RegisterStateRecords(records_);
    QuenbyKids::Molari::UI::RegisterTreatmentRecords(records_);
    QuenbyKids::Runner::RegisterRunnerRecords(records_);
    QuenbyKids::Molari::Core::Services::RegisterNotificationTypes(components_, records_);
    content_ = std::make_unique<Engine::Content>(world, components_, records_);
    // The framework's static services read templates and records through it.
    Brenk::StaticState::SetContent(content_.get());
    Brenk::AnalyticsLog::AnalyticsSdk::Set(platform_.Services().analytics);
    Brenk::AdsManager::SetSdk(platform_.Services().ads);
    // The hook captures the World and not this object. Its token is kept so that the destructor
    // can take the hook out of a World that lives on.
    adsKey_ = world.AddHook(Engine::FramePhase::Update, [&world] {
        if (world.GetInput().GetKeyDown(Engine::Key::F9)) Brenk::AdsManager::ShowInterstitial();
    });
    Brenk::FrameworkPlatform::Set(platform_.Services().web, platform_.Services().reachability);
    Brenk::FrameworkPlatform::SetNative(platform_.Services().bridge, platform_.Services().urlOpener);
    // The address of a member is handed out here and on the next line. It stays valid because the
    // class cannot be copied or moved, and the destructor clears both pointers.
    Brenk::LastPageAd::SetStorePages(&storePages_);
    Brenk::CheckVersionModule::SetDialog(&updateDialog_);

    Engine::SceneList::Register(*content_);
    RegisterDemoScene(world);
    // Only connects a handler, so it has to run before the scene it waits for is loaded.
    FadeInUiDemo(world, tweens_);
    // The start-up object is made before the first scene loads.
    world.AddLoadTimeInitializer(Engine::LoadTime::BeforeSceneLoad,
                                 [this](Engine::World&) { Quenby::Core::Runner::StartUp(*content_); });
    // The framework's static services start once the first scene is in.
    Brenk::FrameworkStartUp::Register(world);
    // After the framework's list: the game's banner lifecycle ends up current.
    world.AddLoadTimeInitializer(Engine::LoadTime::AfterSceneLoad, [](Engine::World&) {
        // One try covers the three calls: if the first throws SkipAwakeStatic, the other two are
        // left out as well. Other exceptions pass through.
        try {
            // Marked before the scene loader first asks its offers (the first switch from "InitScene").
            Brenk::SceneManagement::InterstitialAdsOffer::Mark();
            Brenk::SceneManagement::PromoInterAdOffer::Mark();
            Brenk::ADS::SmallBannerLifecycle::StaticAwake();
        } catch (const Brenk::AwakeStatic::SkipAwakeStatic&) {
            // Static start-up is off in the project settings.
        }
    });
}

GameApp::~GameApp() {
    // Objects go while the content, tweens and sound they use are still here.
    world_.Scenes().UnloadAll();
    // The static pointers would otherwise outlast what they point to, since the members are
    // destroyed right after this body. Each Set call in the constructor has its counterpart here,
    // so a new one there needs a line here too.
    Brenk::StaticState::SetContent(nullptr);
    Brenk::AnalyticsLog::AnalyticsSdk::Set(nullptr);
    Brenk::AdsManager::SetSdk(nullptr);
    world_.RemoveHook(adsKey_);
    Brenk::FrameworkPlatform::Set(nullptr, nullptr);
    Brenk::FrameworkPlatform::SetNative(nullptr, nullptr);
    Brenk::LastPageAd::SetStorePages(nullptr);
    Brenk::CheckVersionModule::SetDialog(nullptr);
}

}  // namespace App
