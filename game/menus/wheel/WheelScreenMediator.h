#pragma once
// The prize wheel's mediator. Its registration is the first opening's work (the
// view registers at its first start, after the showing returned): it fills the
// wheel and schedules the spin 1 s later; later openings schedule it through
// OnPanelOpen. A win is stored as the last won item, revealed, and a puzzle part
// goes into the save (written even when the part was already there).

#include <memory>

#include "engine/inject/Injector.h"
#include "engine/routines/Routine.h"
#include "game/menus/wheel/WheelScreenView.h"
#include "game/shell/BaseScreenMediator.h"
#include "game/shell/GameSignals.h"
#include "game/state/IItemDatabaseModel.h"
#include "game/state/ILastWonItemModel.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IRandomSource.h"
#include "game/state/ISaveManager.h"
#include "game/state/ITimeService.h"

namespace QuenbyKids::Molari::UI {

class WheelScreenMediator final : public BaseScreenMediator<Views::WheelScreenView> {
public:
    static constexpr float SPIN_DELAY = 1.0f;

    void Inject(Engine::Inject::Injector& in) override;

    std::shared_ptr<Quenby::Core::ITimeService> TimeService;
    std::shared_ptr<Core::Models::IItemDatabaseModel> ItemDatabase;
    std::shared_ptr<Core::ItemWonSignal> ItemWon;
    std::shared_ptr<Core::ItemUnlockedSignal> ItemUnlocked;
    std::shared_ptr<Core::MessagePopupClosedSignal> MessagePopupClosed;
    std::shared_ptr<Core::PopupNeedsAdsSignal> PopupNeedsAds;
    std::shared_ptr<Core::BadConnectionSignal> BadConnection;
    std::shared_ptr<Core::Config::IMolariGameConfig> GameConfig;
    std::shared_ptr<Core::Models::ILastWonItemModel> LastWonItem;
    std::shared_ptr<Saving::ISaveManager> SaveManager;
    std::shared_ptr<Core::Services::IRandomSource> Random;

protected:
    void OnScreenRegister() override;
    void OnScreenRemove() override;
    void GoBack() override;
    void Update() override;

private:
    void TrySpin(float power) { DoSpin(power); }
    void DoSpin(float power) { View().Spin(power); }
    void StopSpin();
    void AutoStopSpin();
    void OnWon(Core::Models::CustomizationItemPtr item);
    void OnPanelOpen();
    void StartDelayedSpin();
    Engine::Routine DelayedSpin();
    void OnItemUnlocked(std::string unlockId) { View().OnItemUnlocked(unlockId); }
    void Reshuffle() { View().Reshuffle(); }
    void ShowAds();
    void OnRewardedShown();
    void OnRewardedClosed();
};

}  // namespace QuenbyKids::Molari::UI
