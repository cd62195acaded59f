#pragma once
// The extra-gifts screen's mediator: fills the screen from the gift generator
// at its first showing, logs each tap, cancel and take (the "_1_" and "_2_"
// names follow the gifts left), and puts a taken puzzle part into the save.

#include <memory>

#include "engine/inject/Injector.h"
#include "game/menus/gifts/AdditionalGiftScreen.h"
#include "game/shell/BaseScreenMediator.h"
#include "game/shell/GameSignals.h"
#include "game/state/IGiftGenerator.h"
#include "game/state/IItemDatabaseModel.h"
#include "game/state/ILastWonItemModel.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/ISaveManager.h"

namespace QuenbyKids::Molari::UI {

class AdditionalGiftMediator final : public BaseScreenMediator<Views::AdditionalGiftScreen> {
public:
    void Inject(Engine::Inject::Injector& in) override;

    std::shared_ptr<Core::Models::ILastWonItemModel> LastWonItemModel;
    std::shared_ptr<Core::Models::IItemDatabaseModel> ItemDatabase;
    std::shared_ptr<Core::ItemWonSignal> ItemWon;
    std::shared_ptr<Core::Config::IMolariGameConfig> GameConfig;
    std::shared_ptr<Saving::ISaveManager> SaveManager;
    std::shared_ptr<Core::BadConnectionSignal> BadConnection;
    std::shared_ptr<Core::Services::IGiftGenerator> GiftGenerator;

protected:
    void OnScreenRegister() override;
    void OnScreenRemove() override;
    void GoBack() override;

private:
    void OnWon(Core::Models::CustomizationItemPtr item);
    void OnRewardClick();
    void OnRewardCancel();
    void OnBadInternet();
    void OnOpen();
};

}  // namespace QuenbyKids::Molari::UI
