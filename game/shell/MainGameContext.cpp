/*
 * Builds the root context in two stages: MapBindings registers models, services and signals, then
 * OnAssetsReady starts the bundle loads and applies the saved volumes. The loads share one
 * counter, _loadingCount, raised before a load starts and lowered when it delivers.
 * WaitUntilLoaded watches that counter and calls StartLoading once it is zero. The game record
 * passes through a chain of its own, from LoadAsset to CompleteGameConfig to BindGameConfig, and
 * each link raises the counter again in the same call that lowered it, so no frame can see a false
 * zero between links.
 */
#include "game/shell/MainGameContext.h"

#include "engine/content/SpriteList.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/inject/ContextView.h"
#include "framework/audio/AudioController.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/views/WarningPanel.h"
#include "game/state/AssetLoader.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/DeveloperStart.h"
#include "game/shell/GameSignals.h"
#include "game/shell/GoHomeButtonMediator.h"
#include "game/shell/GoHomeMediator.h"
#include "game/shell/ParentControlCommand.h"
#include "game/shell/ParentControlRequest.h"
#include "game/shell/StandardButtonMediator.h"
#include "game/state/GiftGenerator.h"
#include "game/state/ItemDatabaseModel.h"
#include "game/state/LastWonItemModel.h"
#include "game/state/MainThreadEventDispatcher.h"
#include "game/state/PauseService.h"
#include "game/state/PreferencesSaveProvider.h"
#include "game/state/RemoteGameConfig.h"
#include "game/state/SaveManager.h"
#include "services/devtools/HiddenInformation.h"
#include "game/state/ScreenSequenceService.h"
#include "game/state/SeededRandomSource.h"
#include "game/state/UnlockService.h"
#include "game/state/WorldSaveEnvironment.h"
#include "services/analytics/SdkAnalyticsService.h"
#include "services/analytics/SessionNumberModel.h"
#include "services/notifications/LocalNotificationManager.h"

namespace QuenbyKids::Molari::Core {

MainGameContext::MainGameContext(Engine::Inject::ContextView* view) : Quenby::Core::MainContext(view) {}

void MainGameContext::SetPatient(PatientModelPtr patient) {
    // The null check skips only the curtain: a world without one still gets its patient.
    if (auto* curtain = UI::Views::CurtainPanelView::Instance(GetWorld())) curtain->Toggle(true);
    CurrentPatient = std::move(patient);
}

// Order matters wherever this method itself asks the binder for an object: ISaveProvider,
// ISessionNumberModel, ISaveManager and IRemoteConfigModel are each bound above their first Get
// here. Keep that when moving lines.
void MainGameContext::MapBindings() {
    MainContext::MapBindings();
    auto& binder = Injection();

    binder.Bind<Saving::ISaveManager>().To<Saving::SaveManager>().ToSingleton().CrossContext();
    binder.Bind<Saving::ISaveProvider>().To<Saving::PreferencesSaveProvider>().CrossContext();
    // The prepared progress is stored before this method first asks for ISaveManager, so a manager
    // that reads the provider when it is made finds it there. Without requested cures the existing
    // save is left alone.
    if (const auto& cures = DeveloperStart::RequestedCures())
        DeveloperStart::PrepareSave(*binder.Get<Saving::ISaveProvider>(), std::make_shared<Saving::WorldSaveEnvironment>(GetWorld()),
                                    *cures);
    // A requested seed needs an instance built here, since the binder has no seed to pass; it is
    // bound as a value and so is shared without ToSingleton. The other branch lets the binder make
    // the single instance.
    if (const auto& seed = DeveloperStart::RequestedSeed())
        binder.Bind<Services::IRandomSource>()
            .ToValue(std::shared_ptr<Services::IRandomSource>(std::make_shared<Services::SeededRandomSource>(*seed)))
            .CrossContext();
    else
        binder.Bind<Services::IRandomSource>().To<Services::SeededRandomSource>().ToSingleton().CrossContext();
    // The hook is a static pointer that is read just once per context, here. A library that
    // registers its generator after this point has no effect on this context.
    if (_patientGeneratorBinding != nullptr) _patientGeneratorBinding(binder);
    binder.Bind<Services::IGiftGenerator>().To<Services::GiftGenerator>().ToSingleton().CrossContext();
    // Given as a reference, not a shared_ptr, because the context is already owned through the
    // unique_ptr that CreateMainContext returned.
    binder.Bind<MainGameContext>().ToValue(*this).CrossContext();

    binder.Bind<ItemRecievedSignal>().ToSingleton().CrossContext();
    binder.Bind<ItemWonSignal>().ToSingleton().CrossContext();
    binder.Bind<ItemUnlockedSignal>().ToSingleton().CrossContext();
    binder.Bind<MessagePopupClosedSignal>().ToSingleton().CrossContext();
    binder.Bind<PopupNeedsAdsSignal>().ToSingleton().CrossContext();
    binder.Bind<PatientChangeSignal>().ToSingleton().CrossContext();
    binder.Bind<PuzzleCombinedSignal>().ToSingleton().CrossContext();
    binder.Bind<BadConnectionSignal>().ToSingleton().CrossContext();
    binder.Bind<CallConsentSignal>().ToSingleton().CrossContext();
    binder.Bind<FakeLoaderSignal>().ToSingleton().CrossContext();
    binder.Bind<GoHomeSignal>().ToSingleton().CrossContext();
    binder.Bind<ToggleHomeButtonSignal>().ToSingleton().CrossContext();
    binder.Bind<OnBannerShownSignal>().ToSingleton().CrossContext();
    // Without CrossContext, as with VoteSignal below, this instance stays within the root context.
    // The signals around it are shared so that a dispatch from one scene's context reaches
    // listeners in another.
    binder.Bind<UIBlockSignal>().ToSingleton();
    binder.Bind<InterstitialAdsShownSignal>().ToSingleton().CrossContext();
    binder.Bind<ShowParentPanelSignal>().ToSingleton().CrossContext();
    binder.Bind<ParentControlSignal>().ToSingleton().CrossContext();
    binder.Bind<ParentControlCheckSignal>().ToSingleton().CrossContext();
    binder.Bind<ParentControlRequest>().ToSingleton().CrossContext();
    binder.Bind<NeedConfettiSignal>().ToSingleton().CrossContext();
    binder.Bind<VoteSignal>().ToSingleton();

    binder.Bind<Models::ILastWonItemModel>().To<Models::LastWonItemModel>().ToSingleton().CrossContext();
    binder.Bind<Services::IPauseService>().To<Services::PauseService>().ToSingleton().CrossContext();
    // Same rule as the patient generator's hook: it must be registered before the bindings are
    // made, and null simply leaves the handlers unbound.
    if (_inputHandlerBindings != nullptr) _inputHandlerBindings(binder);
    binder.Bind<Services::ISessionNumberModel>().To<Services::SessionNumberModel>().ToSingleton().CrossContext();
    binder.Bind<Services::IAnalyticsService>().To<Services::SdkAnalyticsService>().ToSingleton().CrossContext();
    // Each start of the application is a new session, counted before any game event is logged.
    binder.Get<Services::ISessionNumberModel>()->OnStartNewSession();
    binder.Bind<Services::IScreenSequenceService>().To<Services::ScreenSequenceService>().ToSingleton().CrossContext();
    binder.Bind<Models::IItemDatabaseModel>().To<Models::ItemDatabaseModel>().ToSingleton().CrossContext();
    binder.Bind<Services::IUnlockService>().To<Services::UnlockService>().ToSingleton().CrossContext();

    // The dispatcher comes with the start-up object's template; none is bound when it is missing.
    // It is a component: the binding holds its handle and reads as gone once it is destroyed.
    auto* dispatcher = GetWorld().FindObjectOfType<Services::MainThreadEventDispatcher>();
    // The unfinished binding is kept in a variable so that both branches below complete the same
    // one and CrossContext applies to either. With no dispatcher in the world the value is an
    // empty pointer, which users have to test for.
    auto dispatcherBinding = binder.Bind<Services::IMainThreadEventDispatcher>();
    if (dispatcher != nullptr)
        dispatcherBinding.ToValue(static_cast<Services::IMainThreadEventDispatcher&>(*dispatcher));
    else
        dispatcherBinding.ToValue(std::shared_ptr<Services::IMainThreadEventDispatcher>());
    dispatcherBinding.CrossContext();
    binder.Bind<Models::IRemoteConfigModel>().To<Models::RemoteGameConfig>().ToSingleton().CrossContext();
    Mediation().Bind<UI::Views::GoHomeView, UI::GoHomeMediator>();
    Mediation().Bind<UI::Views::GoHomeButtonView, UI::GoHomeButtonMediator>();

    // "Clear data" of the developer window: the held save starts over too, or the next save
    // would write the cleared progress back.
    std::weak_ptr<Saving::ISaveManager> saves = binder.Get<Saving::ISaveManager>();
    // The handler holds a weak pointer so that this registration does not keep the save manager
    // alive. If the manager is gone by the time data is cleared, lock() returns null and nothing
    // is reloaded.
    Brenk::HiddenInformation::AddOnDataCleared([saves] {
        if (auto manager = saves.lock()) manager->Load();
    });

    Commands().Bind<ParentControlSignal, ParentControlCommand>();
    // Made now so its defaults are set before the first scene.
    binder.Get<Models::IRemoteConfigModel>();
}

// Raises the counter first, so the load is pending even while it waits for another bundle. With an
// empty `after` the load starts at once; otherwise the bundle of that name is requested and the
// load runs from its callback. Each failure path logs or warns without lowering the counter.
template <class T>
void MainGameContext::LoadAsset(const Quenby::Core::Models::AssetReference& asset,
                                std::function<void(std::shared_ptr<const T>)> onLoaded, std::string_view after) {
    ++_loadingCount;
    Engine::Log::Info("Asset added to load: " + asset.AssetBundle);
    // A failed load leaves the count raised, so the game does not start; the player is told to try later.
    auto failed = [] { Brenk::WarningPanel::ShowWarningTryLater(true, false); };
    // Everything but the context is captured by value, because this may run long after LoadAsset
    // returned and its reference parameters are gone. The context is captured as a bare pointer
    // and has to outlive the load.
    auto load = [this, asset, onLoaded = std::move(onLoaded), failed] {
        Quenby::Core::Services::AssetLoader::LoadAsset<T>(
            asset,
            [this, onLoaded](std::shared_ptr<const T> loaded) {
                // Lowered before onLoaded, which may raise it again for follow-up loads. Both
                // happen in one call, so the waiting routine cannot resume in between.
                --_loadingCount;
                onLoaded(std::move(loaded));
            },
            failed);
    };
    if (after.empty()) {
        load();
        return;
    }
    // The record refers to assets of another bundle: it is read once that bundle is in.
    auto* needed = Brenk::AssetBundles::BundlesManager::GetBundle(after);
    if (needed == nullptr) {
        Quenby::Core::Services::AssetLoader::LogFailure(asset);
        failed();
        return;
    }
    // Listens before LoadAsync is called, so a bundle that completes inside that call is not
    // missed.
    needed->OnNextLoad([asset, load, failed](const Brenk::AssetBundles::ManagedBundle::Bundle& bundle) {
        if (bundle) {
            load();
        } else {
            Quenby::Core::Services::AssetLoader::LogFailure(asset);
            failed();
        }
    });
    needed->LoadAsync();
}

// Both LoadAsset calls must stay above the start of WaitUntilLoaded: its first pass would
// otherwise find a count of 0 and start the game without the records. With neither delivered yet,
// the count stands at 2 when the routine starts.
void MainGameContext::OnAssetsReady() {
    ConnectLocalNotifications();
    LoadAsset<Config::MolariGameConfig>(MOLARI_CONFIG, [this](std::shared_ptr<const Config::MolariGameConfig> config) {
        // The bundle's record is shared and read-only: the run completes and binds its own copy.
        CompleteGameConfig(std::make_shared<Config::MolariGameConfig>(*config));
    }, TOOLS_ASSET.AssetBundle);

    auto save = Injection().Get<Saving::ISaveManager>()->SaveData();
    // Mute wins over the stored level without changing it: a music volume of 0.8 with mute set
    // gives 0.0 here, and 0.8 is still in the save for later. The one sound setting drives both
    // the VOICE and FX streams.
    const float music = save->MusicMute() ? 0.0f : save->MusicVolume();
    const float sound = save->SoundMute() ? 0.0f : save->SoundVolume();
    Brenk::AudioController::SetStreamsVolume(Brenk::StreamGroup::MUSIC, music);
    Brenk::AudioController::SetStreamsVolume(Brenk::StreamGroup::VOICE, sound);
    Brenk::AudioController::SetStreamsVolume(Brenk::StreamGroup::FX, sound);

    // The member and the binding share one copy of the record, so a change made through
    // _toolsConfig is also seen by those who were injected with the interface.
    LoadAsset<Config::ToolsConfigModel>(TOOLS_ASSET, [this](std::shared_ptr<const Config::ToolsConfigModel> tools) {
        _toolsConfig = std::make_shared<Config::ToolsConfigModel>(*tools);
        Injection().Bind<Config::IToolsConfigModel>().ToValue(std::shared_ptr<Config::IToolsConfigModel>(_toolsConfig)).CrossContext();
    });

    // Its first pass runs now: with both records at hand the game starts inside this call.
    if (auto* view = GetContextView()) view->StartRoutine(WaitUntilLoaded());

    // The main menu's views register with this context when their scene starts them. The menus'
    // library binds its own through its hook (RegisterMenuBindings); the standard button is the shell's.
    if (_menuMediations != nullptr) _menuMediations(Mediation());
    Mediation().Bind<UI::Views::StandardButtonView, UI::StandardButtonMediator>();
}

// The reminder plan sits in the zero scene, which loads after this context made its bindings.
// It plans only while the remote switch is on, read at each focus loss.
void MainGameContext::ConnectLocalNotifications() {
    auto* manager = GetWorld().FindObjectOfType<Services::LocalNotificationManager>(true);
    if (manager == nullptr) {
        Engine::Log::Warning("MainGameContext: no LocalNotificationManager in the scene; no reminders are planned");
        return;
    }
    // The lambda keeps the model and asks it on each call, so a switch that changes later takes
    // effect without connecting again. A null model counts as switched off.
    auto model = Injection().Get<Models::IRemoteConfigModel>();
    manager->Inject(Injection().Get<Services::ILocalNotificationService>(),
                    [model] { return model != nullptr && model->IsLocalNotificationsEnabled(); });
}

// The toys, then the patient-choice backgrounds, then the binding. Both loads are
// counted so the game never starts before the record is bound; a failed one binds
// the record with what arrived.
void MainGameContext::CompleteGameConfig(std::shared_ptr<Config::MolariGameConfig> config) {
    using Brenk::AssetBundles::BundlesManager;
    using Brenk::AssetBundles::ManagedBundle;
    // Runs once the toys are settled. Each of its paths ends in BindGameConfig, so the record is
    // bound exactly once whether the bundle is unknown, fails or arrives. The captured shared_ptr
    // keeps the record alive until then.
    auto loadPatients = [this, config] {
        ManagedBundle* patients = BundlesManager::GetBundle("patients");
        if (patients == nullptr) {
            Quenby::Core::Services::AssetLoader::LogFailure(Quenby::Core::Models::AssetReference("patients", "cards"));
            BindGameConfig(config);
            return;
        }
        ++_loadingCount;
        patients->OnNextLoad([this, config](const ManagedBundle::Bundle& bundle) {
            // Lowering the count before the binding is harmless, since the routine can only look
            // again after this callback has returned.
            --_loadingCount;
            if (bundle)
                SetPatientBackgrounds(*config, bundle);
            else
                Quenby::Core::Services::AssetLoader::LogFailure(Quenby::Core::Models::AssetReference("patients", "cards"));
            BindGameConfig(config);
        });
        patients->LoadAsync();
    };

    ManagedBundle* puzzles = BundlesManager::GetBundle("puzzles");
    if (puzzles == nullptr) {
        Engine::Log::Error("[error] LoadAssets: puzzles - all");
        loadPatients();
        return;
    }
    ++_loadingCount;
    puzzles->OnNextLoad([this, config, loadPatients](const ManagedBundle::Bundle& bundle) {
        --_loadingCount;
        if (bundle) {
            auto toys = bundle->LoadAllAssets<Config::ToyConfig>();
            // A bundle that arrives without toys sets an empty list, whereas a failed one leaves
            // the list the record came with.
            config->SetToyConfigs(std::vector<ToyConfigPtr>(toys.begin(), toys.end()));
        } else {
            Engine::Log::Error("[error] LoadAssets: puzzles - all");
        }
        // Called after success and failure alike; skipping it on failure would leave the record
        // unbound.
        loadPatients();
    });
    puzzles->LoadAsync();
}

// Picks the fixed positions that exist in the pack and skips the rest. A pack of 9 sprites yields
// positions 1, 5 and 8, drops 11, and logs 3 of 4 backgrounds. A missing pack counts as 0 sprites
// and sets an empty list.
void MainGameContext::SetPatientBackgrounds(Config::MolariGameConfig& config, const std::shared_ptr<Engine::AssetBundle>& bundle) {
    auto pack = bundle->LoadAsset<Engine::SpriteList>("patients_pack");
    const std::size_t count = pack ? pack->sprites.size() : 0;
    Config::IMolariGameConfig::Sprites backgrounds;
    for (int position : kPatientBackgrounds)
        if (static_cast<std::size_t>(position) < count) backgrounds.push_back(pack->sprites[static_cast<std::size_t>(position)]);
    if (count < 12)
        Engine::Log::Warning("patients_pack holds " + std::to_string(count) + " sprites of 12: " +
                             std::to_string(backgrounds.size()) + " of 4 patient-choice backgrounds");
    config.SetPatientChooseBackgrounds(std::move(backgrounds));
}

// Injection comes first so that the record has its own dependencies before others can obtain it,
// and because the next line moves the pointer away.
void MainGameContext::BindGameConfig(std::shared_ptr<Config::MolariGameConfig> config) {
    Injection().InjectInto(*config);
    Injection().Bind<Config::IMolariGameConfig>().ToValue(std::shared_ptr<Config::IMolariGameConfig>(std::move(config))).CrossContext();
}

// Tests the count before its first wait, so nothing pending means no frame is lost. A failed
// record load keeps the count at 1 or more, and StartLoading is then not reached.
Engine::Routine MainGameContext::WaitUntilLoaded() {
    while (_loadingCount > 0) co_await Engine::NextFrame{};
    Engine::Log::Info("Assets ready. Starting game....");
    StartLoading();
}

}  // namespace QuenbyKids::Molari::Core
