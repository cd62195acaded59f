#pragma once
// The game's root context: the one context that lives for the whole run. It
// makes the shell's base bindings, then every model, service and signal the game
// shares between its scenes, and holds the run-wide state that is not saved.
//
// Game bindings, in order (shared = seen by every context):
//   ISaveManager -> SaveManager          single, shared
//   ISaveProvider -> PreferencesSaveProvider                  per injection, shared
//     (a developer start's prepared save is stored through it now, see DeveloperStart)
//   IRandomSource -> SeededRandomSource  single, shared (the game's one random source;
//     a value seeded with the developer start's seed when one is asked)
//   IPatientGenerator -> TestPatientGenerator                 per injection, this context only
//     (bound through the hook its library registers; none without it)
//   IGiftGenerator -> GiftGenerator      single, shared
//   MainGameContext                      value, shared
//   ItemRecievedSignal ... OnBannerShownSignal (13 signals)   single, shared
//   UIBlockSignal                        single, this context only
//   InterstitialAdsShownSignal, ShowParentPanelSignal, ParentControlSignal,
//   ParentControlCheckSignal, NeedConfettiSignal              single, shared
//   ParentControlRequest (the action waiting behind the gate)   single, shared
//   VoteSignal                           single, this context only
//   ILastWonItemModel -> LastWonItemModel                     single, shared
//   IPauseService -> PauseService        single, shared
//   ISwipeHandler -> SwipeHandler, IScrubHandler -> ScrubHandler  per injection, shared
//     (bound through the hook the treatment library registers; none without it)
//   ISessionNumberModel -> SessionNumberModel                 single, shared
//   IAnalyticsService -> SdkAnalyticsService                  single, shared
//     (then a new session is counted: the run's first use of the session number)
//   IScreenSequenceService -> ScreenSequenceService           single, shared
//   IItemDatabaseModel -> ItemDatabaseModel                   single, shared
//   IUnlockService -> UnlockService      single, shared
//   IMainThreadEventDispatcher           value (the first dispatcher alive now, held by its
//                                        handle, or none), shared; injected as an Engine::Ref
//   IRemoteConfigModel -> RemoteGameConfig                    single, shared
//   mediations: GoHomeView -> GoHomeMediator, GoHomeButtonView -> GoHomeButtonMediator
//   command: ParentControlSignal -> ParentControlCommand
//   then one request of IRemoteConfigModel, so its defaults are set before the first scene.
// The asset start-up (OnAssetsReady) first hands the zero scene's LocalNotificationManager the
// notification service and the remote switch IsLocalNotificationsEnabled; then it loads
// "MolariConfig@config" (read once the tools bundle it refers to is in) and
// "tools_test@tools_and_diseases", counted; completes the game record with the toys of
// "puzzles" and four backgrounds of "patients_pack" (also counted, bound with what arrived);
// binds IMolariGameConfig and IToolsConfigModel as shared values; sets the stream volumes
// from the save; and binds the main menu's views:
//   SelectPatientScreenView -> SelectPatientScreenMediator, MainMenuView -> MainMenuViewMediator,
//   ConveyorScreenView -> ConveyorScreenMediator, MainMenuScreenView -> MainMenuScreenMediator,
//   ParentalControlScreenView -> ParentalControlScreenMediator
//     (bound through the hook the menus library registers; none without it)
// The assets are announced ready once no counted load is pending (inside the call when
// everything is at hand); a failed record load keeps it waiting behind the try-later dialog.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/routines/Routine.h"
#include "game/shell/MainContext.h"
#include "game/shell/SignalPayloads.h"
#include "game/state/AssetReference.h"
#include "game/state/MolariGameConfig.h"
#include "game/state/ToolsConfigModel.h"

namespace Engine {
class AssetBundle;
}

namespace Engine::Inject {
class InjectionBinder;
class MediationBinder;
}

namespace QuenbyKids::Molari::Core {

class MainGameContext : public Quenby::Core::MainContext {
public:
    explicit MainGameContext(Engine::Inject::ContextView* view);

    // Lowers the transition curtain, then stores the chosen patient.
    void SetPatient(PatientModelPtr patient);

    // ---- Run-wide state, read and written by its holders
    PatientModelPtr CurrentPatient;
    std::vector<PatientModelPtr> Patients;
    int GameSessions = 0;
    bool NeedToShowAdditionalGifts = false;
    bool IsFirstRun = true;
    bool IsFirstGameSession = false;

    // The prefix of each patient's own bundle: "patients_" + asset key.
    static constexpr const char* PATIENTS_BUNDLE_PREFIX = "patients_";

    static inline const Quenby::Core::Models::AssetReference TOOLS_ASSET{"tools_and_diseases", "tools_test"};
    static inline const Quenby::Core::Models::AssetReference MOLARI_CONFIG{"config", "MolariConfig"};
    // Twelve sprites in "patients_pack"; these four are the patient-choice backgrounds.
    static constexpr int kPatientBackgrounds[] = {1, 5, 8, 11};

    // Loads the configuration records, sets the stream volumes from the save and
    // binds the main menu's views; the assets are ready once the counted loads are in.
    void OnAssetsReady() override;
    // Loads asked for and not yet delivered (a failed one stays counted).
    int PendingLoads() const { return _loadingCount; }

    // The patient generator lives in a library above the shell, which registers its binding here.
    using BindingHook = void (*)(Engine::Inject::InjectionBinder& binder);
    static void SetPatientGeneratorBinding(BindingHook hook) { _patientGeneratorBinding = hook; }
    // So do the treatment's swipe and scrub detectors.
    static void SetInputHandlerBindings(BindingHook hook) { _inputHandlerBindings = hook; }
    // The menus sit above the shell too: their views' mediations come through this hook.
    using MediationHook = void (*)(Engine::Inject::MediationBinder& binder);
    static void SetMenuMediations(MediationHook hook) { _menuMediations = hook; }

protected:
    void MapBindings() override;

private:
    template <class T>
    void LoadAsset(const Quenby::Core::Models::AssetReference& asset, std::function<void(std::shared_ptr<const T>)> onLoaded,
                   std::string_view after = {});
    void CompleteGameConfig(std::shared_ptr<Config::MolariGameConfig> config);
    void ConnectLocalNotifications();
    void SetPatientBackgrounds(Config::MolariGameConfig& config, const std::shared_ptr<Engine::AssetBundle>& bundle);
    void BindGameConfig(std::shared_ptr<Config::MolariGameConfig> config);
    Engine::Routine WaitUntilLoaded();

    int _loadingCount = 0;
    static inline BindingHook _patientGeneratorBinding = nullptr;
    static inline BindingHook _inputHandlerBindings = nullptr;
    static inline MediationHook _menuMediations = nullptr;
    std::shared_ptr<Config::ToolsConfigModel> _toolsConfig;
};

}  // namespace QuenbyKids::Molari::Core
