#pragma once
// The mediator of the main menu's root view, bound to MainMenuView in the
// game-wide context's asset start-up. It plays the title jingle when the view
// asks for it, shows the parental gate on a gate request and passes the view's
// guarded actions on to the gate. Each registration (every load of the menu)
// runs the daily login check; a bonus day brings the prize wheel, other days
// the rating prompt when it is due, else the extra gifts after a visit; the menu's daily login, music and popups come here as
// they are built. Every listener it adds on registration it removes on removal.

#include <memory>

#include "engine/inject/Injector.h"
#include "engine/inject/Mediator.h"
#include "game/shell/GameSignals.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IRemoteConfigModel.h"
#include "game/state/ISaveManager.h"

namespace QuenbyKids::Molari::Core {
class MainGameContext;
}
#include "game/menus/main/MainMenuView.h"

namespace QuenbyKids::Molari::UI {

class MainMenuViewMediator final : public Engine::Inject::Mediator<Views::MainMenuView> {
public:
    void Inject(Engine::Inject::Injector& in) override;

    static constexpr int DEFAULT_MONEY = 3;
    static constexpr const char* VOITING_KEY = "voiting";
    static constexpr const char* MENU_MUSIC = "30003";

    std::shared_ptr<Core::ShowParentPanelSignal> ShowParentPanel;
    std::shared_ptr<Core::ParentControlSignal> ParentControl;
    std::shared_ptr<Core::MainGameContext> GameContext;
    std::shared_ptr<Saving::ISaveManager> SaveManager;
    std::shared_ptr<Core::Config::IMolariGameConfig> GameConfig;
    std::shared_ptr<Core::UIBlockSignal> UIBlock;
    std::shared_ptr<Core::NeedConfettiSignal> NeedConfetti;
    std::shared_ptr<Core::FakeLoaderSignal> FakeLoader;
    std::shared_ptr<Core::Models::IRemoteConfigModel> RemoteConfig;

    // A new login day (whole 24 h since the last bonus): money back to 3 plus the streak's reward.
    void CheckDay();
    bool IsBonusRewarded() const { return _isBonusRewarded; }

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    // From the start, also when it is still playing; a warning when the menu has no jingle.
    void PlayJingle();
    void ShowParentControlPanel() { View().ShowParentControlPanel(); }
    void OnSettingsButtonClick(Core::GuardedAction action);
    void ResetMoney();
    void SetMoneyLabel();
    // The visit counter reads 4, 8 or 12.
    bool ShowVoitingScreen() const;
    void BlockUI(float seconds) { View().ShowUIBlock(seconds); }
    void ShowConfetti() { View().ShowConfetti(); }

    bool _isBonusRewarded = false;
    bool _isRemoved = false;
};

}  // namespace QuenbyKids::Molari::UI
