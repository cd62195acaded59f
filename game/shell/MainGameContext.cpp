#include "game/shell/MainGameContext.h"

#include "engine/core/World.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/GameSignals.h"
#include "game/menus/main/MainMenuViewMediator.h"
#include "game/shell/ParentControlCommand.h"
#include "game/state/GiftGenerator.h"
#include "game/state/ItemDatabaseModel.h"
#include "game/state/LastWonItemModel.h"
#include "game/state/MainThreadEventDispatcher.h"
#include "game/state/PauseService.h"
#include "game/state/PreferencesSaveProvider.h"
#include "game/state/RemoteGameConfig.h"
#include "game/state/SaveManager.h"
#include "game/state/ScreenSequenceService.h"
#include "game/state/UnlockService.h"
#include "services/analytics/SdkAnalyticsService.h"
#include "services/analytics/SessionNumberModel.h"

namespace QuenbyKids::Molari::Core {

MainGameContext::MainGameContext(Engine::Inject::ContextView* view) : Quenby::Core::MainContext(view) {}

void MainGameContext::SetPatient(PatientModelPtr patient) {
    if (auto* curtain = UI::Views::CurtainPanelView::Instance(GetWorld())) curtain->Toggle(true);
    CurrentPatient = std::move(patient);
}

void MainGameContext::MapBindings() {
    MainContext::MapBindings();
    auto& binder = Injection();

    binder.Bind<Saving::ISaveManager>().To<Saving::SaveManager>().ToSingleton().CrossContext();
    binder.Bind<Saving::ISaveProvider>().To<Saving::PreferencesSaveProvider>().CrossContext();
    binder.Bind<Services::IGiftGenerator>().To<Services::GiftGenerator>().ToSingleton().CrossContext();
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
    binder.Bind<UIBlockSignal>().ToSingleton();
    binder.Bind<InterstitialAdsShownSignal>().ToSingleton().CrossContext();
    binder.Bind<ShowParentPanelSignal>().ToSingleton().CrossContext();
    binder.Bind<ParentControlSignal>().ToSingleton().CrossContext();
    binder.Bind<ParentControlCheckSignal>().ToSingleton().CrossContext();
    binder.Bind<NeedConfettiSignal>().ToSingleton().CrossContext();
    binder.Bind<VoteSignal>().ToSingleton();

    binder.Bind<Models::ILastWonItemModel>().To<Models::LastWonItemModel>().ToSingleton().CrossContext();
    binder.Bind<Services::IPauseService>().To<Services::PauseService>().ToSingleton().CrossContext();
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
    auto dispatcherBinding = binder.Bind<Services::IMainThreadEventDispatcher>();
    if (dispatcher != nullptr)
        dispatcherBinding.ToValue(static_cast<Services::IMainThreadEventDispatcher&>(*dispatcher));
    else
        dispatcherBinding.ToValue(std::shared_ptr<Services::IMainThreadEventDispatcher>());
    dispatcherBinding.CrossContext();
    binder.Bind<Models::IRemoteConfigModel>().To<Models::RemoteGameConfig>().ToSingleton().CrossContext();

    Commands().Bind<ParentControlSignal, ParentControlCommand>();
    // Made now so its defaults are set before the first scene.
    binder.Get<Models::IRemoteConfigModel>();
}

void MainGameContext::OnAssetsReady() {
    // The main menu's views register with this context when their scene starts them.
    Mediation().Bind<UI::Views::MainMenuView, UI::MainMenuViewMediator>();
    MainContext::OnAssetsReady();
}

}  // namespace QuenbyKids::Molari::Core
