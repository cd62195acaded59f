#pragma once
// The rating prompt's mediator. Confirming needs the network; the store page
// then opens behind the parental gate, and only a passed gate stores the voted
// version, writes the save and closes the prompt. The back action closes it
// and stores nothing.

#include <memory>
#include <string>

#include "engine/inject/Injector.h"
#include "game/menus/voting/VotingScreenView.h"
#include "game/shell/BaseScreenMediator.h"
#include "game/shell/GameSignals.h"
#include "game/state/ISaveManager.h"

namespace QuenbyKids::Molari::UI {

class VotingScreenMediator final : public BaseScreenMediator<Views::VotingScreenView> {
public:
    static constexpr const char* MARKET_PREFIX = "market://details?id=";

    void Inject(Engine::Inject::Injector& in) override;

    std::shared_ptr<Saving::ISaveManager> SaveManager;
    std::shared_ptr<Core::BadConnectionSignal> BadConnection;
    std::shared_ptr<Core::VoteSignal> Vote;
    std::shared_ptr<Core::ParentControlSignal> ParentControl;

protected:
    void OnScreenRegister() override;
    void OnScreenRemove() override;
    void GoBack() override;

private:
    void OnVote(int stars);
    void Confirm(int stars);
};

}  // namespace QuenbyKids::Molari::UI
