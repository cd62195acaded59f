#pragma once
// The game's root context: the one context that lives for the whole run. It
// makes the shell's base bindings, then every model, service and signal the game
// shares between its scenes, and holds the run-wide state that is not saved.
//
// Game bindings, in order (shared = seen by every context):
//   ISaveManager -> SaveManager          single, shared
//   ISaveProvider -> PreferencesSaveProvider                  per injection, shared
//   IGiftGenerator -> GiftGenerator      single, shared
//   MainGameContext                      value, shared
//   ItemRecievedSignal ... OnBannerShownSignal (13 signals)   single, shared
//   UIBlockSignal                        single, this context only
//   InterstitialAdsShownSignal, ShowParentPanelSignal, ParentControlSignal,
//   ParentControlCheckSignal, NeedConfettiSignal              single, shared
//   VoteSignal                           single, this context only
//   ILastWonItemModel -> LastWonItemModel                     single, shared
//   IPauseService -> PauseService        single, shared
//   ISessionNumberModel -> SessionNumberModel                 single, shared
//   IAnalyticsService -> SdkAnalyticsService                  single, shared
//     (then a new session is counted: the run's first use of the session number)
//   IScreenSequenceService -> ScreenSequenceService           single, shared
//   IItemDatabaseModel -> ItemDatabaseModel                   single, shared
//   IUnlockService -> UnlockService      single, shared
//   IMainThreadEventDispatcher           value (the first dispatcher alive now, held by its
//                                        handle, or none), shared; injected as an Engine::Ref
//   IRemoteConfigModel -> RemoteGameConfig                    single, shared
//   command: ParentControlSignal -> ParentControlCommand
//   then one request of IRemoteConfigModel, so its defaults are set before the first scene.
// The asset start-up (OnAssetsReady) then binds the main menu's views to their
// mediators in this context, before the assets are announced ready:
//   MainMenuView -> MainMenuViewMediator
// Still to take their places as they are built, at these points of the order:
//   before the gift generator: the patient generator (per injection, this context only);
//   after IPauseService: the swipe and scrub handlers (per injection, shared);
//   after the remote configuration: the go-home view and button mediations.

#include <memory>
#include <vector>

#include "game/shell/MainContext.h"
#include "game/shell/SignalPayloads.h"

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

    // Binds the main menu's views to their mediators, then the base start-up.
    void OnAssetsReady() override;

protected:
    void MapBindings() override;

private:
    int _loadingCount = 0;
};

}  // namespace QuenbyKids::Molari::Core
