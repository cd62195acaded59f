/*
 * Takes a confirmed star count through the network check and the parental gate, then records the
 * vote and opens the store page. The gate answers through a callback, so the work is split: OnVote
 * asks, and Confirm runs only if the mediator is still registered by then.
 */
#include "game/menus/voting/VotingScreenMediator.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/web/IUrlOpener.h"
#include "engine/web/NetworkReachability.h"
#include "framework/services/FrameworkPlatform.h"
#include "game/state/IPlayerSave.h"

namespace QuenbyKids::Molari::UI {

void VotingScreenMediator::Inject(Engine::Inject::Injector& in) {
    BaseScreenMediator::Inject(in);
    in.Get(SaveManager);
    in.Get(BadConnection);
    in.Get(Vote);
    in.Get(ParentControl);
}

void VotingScreenMediator::OnScreenRegister() {
    View().OnVote.AddListener(this, &VotingScreenMediator::OnVote);
    // Clears a choice left from an earlier showing, which also hides the confirm button.
    View().VoteSelected(0);
}

void VotingScreenMediator::OnScreenRemove() { View().OnVote.RemoveListener(this, &VotingScreenMediator::OnVote); }

void VotingScreenMediator::GoBack() {
    View().Toggle(false);
    BaseScreenMediator::GoBack();
}

void VotingScreenMediator::OnVote(int stars) {
    const Engine::NetworkReachability* reachability = Brenk::FrameworkPlatform::Reachability();
    if (reachability != nullptr && !reachability->IsReachable()) {
        if (BadConnection) BadConnection->Dispatch();
        return;
    }
    if (!ParentControl) {
        Engine::Log::Warning("VotingScreenMediator: no parental gate request; the store page stays closed");
        return;
    }
    // The gate may answer after this prompt is gone.
    Engine::Ref<VotingScreenMediator> self = SelfRef<VotingScreenMediator>();
    // The count is captured by value, so the answer uses the stars confirmed at the time of
    // asking. The mediator can outlive its removal, hence the second check beside the null one.
    ParentControl->Dispatch([self, stars] {
        if (VotingScreenMediator* mediator = self.Get(); mediator != nullptr && !mediator->IsRemoved()) mediator->Confirm(stars);
    });
}

// The save is written after the vote is dispatched, so changes its listeners make to the save are
// included, and before the store page takes the player out of the app. The prompt closes even when
// no opener exists.
void VotingScreenMediator::Confirm(int stars) {
    SaveManager->SaveData()->SetPlayerVotedVersion();
    if (Vote) Vote->Dispatch(stars);
    SaveManager->Save();
    const std::string url = MARKET_PREFIX + GetWorld().GetApplication().Info().identifier;
    if (Engine::IUrlOpener* opener = Brenk::FrameworkPlatform::UrlOpener())
        opener->OpenURL(url);
    else
        Engine::Log::Warning("VotingScreenMediator: no URL opener; " + url + " is not opened");
    View().Toggle(false);
}

}  // namespace QuenbyKids::Molari::UI
