// The rating prompt made from its template: the stars, the confirm button, the
// voice line while it shows, and the store page behind the network check and the
// parental gate.

#include "MenuPopupFixture.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/web/NetworkReachability.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "game/menus/voting/VoteItem.h"
#include "game/menus/voting/VotingScreenMediator.h"
#include "game/menus/voting/VotingScreenView.h"
#include "game/shell/GameSignals.h"

using namespace MenuTest;
using UI::Views::VotingScreenView;

namespace {

class VotingScreenTest : public MenuPopupFixture {
protected:
    // The mediator is checked with EXPECT because a function that returns a reference cannot use
    // ASSERT. The tests rely on it being there, since they work through the real buttons.
    VotingScreenView& Open() {
        auto& view = MakePopup<VotingScreenView>("Popups/VotingScreen");
        EXPECT_NE(view.GetGameObject().GetComponent<UI::VotingScreenMediator>(), nullptr);
        return view;
    }
    // Stars count from 1 and the number goes into the object's name, so 3 presses "Panel/Star3".
    static void Choose(VotingScreenView& view, int star) {
        view.GetGameObject().Find("Panel/Star" + std::to_string(star))->GetComponent<Engine::Button>()->Press();
    }
    static std::vector<bool> Lit(VotingScreenView& view) {
        std::vector<bool> lit;
        for (auto& item : view.VoteItems()) lit.push_back(item.Get()->IsLit());
        return lit;
    }
    static bool ConfirmShown(VotingScreenView& view) { return view.VoteButton()->GetGameObject().ActiveSelf(); }
    // The link is built from the running application's identifier, so the test holds whatever
    // identifier the harness sets.
    std::string ExpectedStoreLink() { return std::string("market://details?id=") + harness.GetWorld().GetApplication().Info().identifier; }
};

}  // namespace

TEST_F(VotingScreenTest, StarsLightUpToTheChosenOneAndTheConfirmShowsOnlyAboveNone) {
    auto& view = Open();
    EXPECT_EQ(Lit(view), std::vector<bool>(5, false));
    EXPECT_FALSE(ConfirmShown(view));
    Choose(view, 3);
    EXPECT_EQ(Lit(view), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(ConfirmShown(view));
    // The spelling has to match the logged text exactly.
    EXPECT_TRUE(harness.Logs().Contains("Stars choosen: 3"));
    // Choosing a lower star has to put out the ones above it, not just light its own.
    Choose(view, 1);
    EXPECT_EQ(Lit(view), (std::vector<bool>{true, false, false, false, false}));
    // No star stands for zero, so the view is told directly.
    view.VoteSelected(0);
    EXPECT_FALSE(ConfirmShown(view));
}

TEST_F(VotingScreenTest, TheVoiceLinePlaysWhileThePromptShows) {
    auto& view = Open();
    EXPECT_TRUE(Brenk::AudioController::IsSoundPlaying(VotingScreenView::VOICE, Brenk::StreamGroup::VOICE));
    // Hiding the prompt has to stop the line, and showing it again has to start it anew without a
    // new popup.
    view.Toggle(false);
    EXPECT_FALSE(Brenk::AudioController::IsSoundPlaying(VotingScreenView::VOICE, Brenk::StreamGroup::VOICE));
    view.Toggle(true);
    EXPECT_TRUE(Brenk::AudioController::IsSoundPlaying(VotingScreenView::VOICE, Brenk::StreamGroup::VOICE));
}

TEST_F(VotingScreenTest, ConfirmingOpensTheStorePageOnlyAfterTheNetworkAndTheGate) {
    // The three ways out of the gate: the right answer, a wrong one, and its back button.
    enum class Gate { Pass, Wrong, Back };
    struct Case {
        const char* name;
        bool online;
        int stars;
        Gate gate;
        bool opened;
    };
    // The number of stars makes no difference to the outcome: one star opens the page just as five
    // do. Only the network and the gate decide.
    const Case cases[] = {
        {"offline: nothing but the bad connection", false, 5, Gate::Pass, false},
        {"one star opens the store like five", true, 1, Gate::Pass, true},
        {"five stars", true, 5, Gate::Pass, true},
        {"a wrong answer opens nothing", true, 4, Gate::Wrong, false},
        {"leaving the gate opens nothing", true, 4, Gate::Back, false},
    };
    auto bad = Injection().Get<Core::BadConnectionSignal>();
    auto vote = Injection().Get<Core::VoteSignal>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& gate = MakeGate();
        auto& view = Open();
        int badCount = 0;
        std::vector<int> votes;
        // These listeners capture variables of this pass by reference, so the handles are kept and
        // both are removed at the end; a later dispatch would otherwise write to variables that
        // are gone.
        const auto badHandle = bad->AddListener([&] { ++badCount; });
        const auto voteHandle = vote->AddListener([&](int stars) { votes.push_back(stars); });
        // The earlier value is kept because the cases share one save: after the second case a
        // version is already stored, so the cases that open nothing have to compare with it and
        // not with an empty value.
        const auto voted = Save()->PlayerVotedVersion();
        // The save count is reset for each case, while the opened links pile up and are compared
        // with the size noted next.
        saves->saves = 0;
        const std::size_t openedBefore = opener.Opened().size();
        network.Set(c.online ? Engine::NetworkState::LocalAreaNetwork : Engine::NetworkState::NotReachable);

        Choose(view, c.stars);
        view.VoteButton()->Press();
        if (!c.online) {
            EXPECT_EQ(badCount, 1);
            EXPECT_FALSE(gate.GetGameObject().ActiveSelf()) << "no gate is asked without a network";
        } else {
            ASSERT_TRUE(gate.GetGameObject().ActiveSelf());
            // These checks sit between the press and the answer: asking the gate must not store
            // the vote or open the page ahead of time.
            EXPECT_EQ(saves->saves, 0) << "nothing is stored before the gate is passed";
            EXPECT_EQ(opener.Opened().size(), openedBefore);
            if (c.gate == Gate::Back)
                gate.GetGameObject().Find("Panel/Back")->GetComponent<Engine::Button>()->Press();
            else
                Answer(gate, c.gate == Gate::Pass);
        }
        if (c.opened) {
            // This one is an ASSERT because the next line reads the last link, which needs a list
            // that is not empty.
            ASSERT_EQ(opener.Opened().size(), openedBefore + 1);
            EXPECT_EQ(opener.Opened().back(), ExpectedStoreLink());
            EXPECT_EQ(opener.LaunchCount(), 0) << "a market link is recorded, never launched on the desktop";
            EXPECT_EQ(Save()->PlayerVotedVersion(), std::optional<std::string>(harness.GetWorld().GetApplication().Info().version));
            EXPECT_EQ(votes, std::vector<int>{c.stars});
            EXPECT_EQ(saves->saves, 1);
            EXPECT_FALSE(view.GetGameObject().ActiveSelf());
        } else {
            EXPECT_EQ(opener.Opened().size(), openedBefore);
            EXPECT_EQ(Save()->PlayerVotedVersion(), voted);
            EXPECT_TRUE(votes.empty());
            EXPECT_EQ(saves->saves, 0);
            EXPECT_TRUE(view.GetGameObject().ActiveSelf()) << "the prompt stays open";
        }
        // A late pass runs nothing more.
        Injection().Get<Core::ParentControlCheckSignal>()->Dispatch(true);
        // A handler left waiting on the signal would open the page again, or for the first time
        // after a refusal; the count must still be one more or unchanged.
        EXPECT_EQ(opener.Opened().size(), openedBefore + (c.opened ? 1 : 0));

        bad->RemoveListener(badHandle);
        vote->RemoveListener(voteHandle);
        harness.GetWorld().Destroy(view.GetGameObject());
        harness.GetWorld().Destroy(gate.GetGameObject());
        // The frame lets the destroyed prompt and gate go before the next case makes its own.
        harness.Step();
    }
}

TEST_F(VotingScreenTest, BackClosesAndStoresNothing) {
    auto& view = Open();
    const auto voted = Save()->PlayerVotedVersion();
    // Choosing a star is not yet a vote: only the confirm button leads on, so leaving with four
    // stars lit must store nothing.
    Choose(view, 4);
    view.GetGameObject().Find("Panel/Back")->GetComponent<Engine::Button>()->Press();
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
    EXPECT_EQ(Save()->PlayerVotedVersion(), voted);
    EXPECT_EQ(saves->saves, 0);
    EXPECT_TRUE(opener.Opened().empty());
}
