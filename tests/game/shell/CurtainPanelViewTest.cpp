// The transition curtain from its shipped template on the headless clock: one
// per World, lowered at creation, deaf to its signals for its first second,
// and the actions handed to it while it comes down.

#include <stdexcept>

#include "ShellFixture.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiComponents.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/GameSignals.h"
#include "game/shell/MainGameContext.h"

using QuenbyKids::Molari::Core::FakeLoaderSignal;
using QuenbyKids::Molari::UI::Views::CurtainPanelView;

namespace {

// The curtain's template carries an Animator and a CanvasGroup, so the component and record tables
// are filled before a test instantiates it. The runner is kept because the curtain's signals are
// reached through its main context.
class CurtainTest : public ShellFixture {
protected:
    CurtainTest() {
        Engine::RegisterUiComponents(components);
        Engine::RegisterAnimationComponents(components);
        Engine::RegisterAnimationRecords(records);
        auto& scenes = harness.GetWorld().Scenes();
        scenes.SetActiveScene(scenes.CreateScene("main_menu"));
        runner = StartRunner();
    }

    // Gives a curtain that has not been stepped yet. A missing template is reported by the
    // expectation but still returns null, as does a copy without the view, so a caller that cannot
    // go on must check the result.
    CurtainPanelView* MakeCurtain() {
        const auto curtain = content->Load<Engine::ObjectTemplate>("TransitionCurtain");
        EXPECT_NE(curtain, nullptr);
        Engine::GameObject* copy = curtain ? content->Instantiate(*curtain) : nullptr;
        return copy != nullptr ? copy->GetComponent<CurtainPanelView>() : nullptr;
    }
    // A curtain past its first second, fully down.
    CurtainPanelView* ListeningCurtain() {
        CurtainPanelView* curtain = MakeCurtain();
        // 0.2 seconds beyond the one-second mark, so the curtain already hears its signals when
        // the helper returns.
        harness.StepSeconds(1.2f);
        EXPECT_TRUE(curtain->IsListening());
        EXPECT_TRUE(Animator(curtain).IsInState("Down"));
        return curtain;
    }
    // Dereferences without a check, as Alpha does: the curtain must be alive and its object must
    // carry the component.
    static Engine::Animator& Animator(CurtainPanelView* curtain) { return *curtain->GetGameObject().GetComponent<Engine::Animator>(); }
    // 1 is a curtain fully down, 0 one fully up.
    static float Alpha(CurtainPanelView* curtain) { return curtain->GetGameObject().GetComponent<Engine::CanvasGroup>()->Alpha(); }
    // The shared instance of the signal, the same one the curtain listens to. Dispatching false
    // raises the curtain.
    std::shared_ptr<FakeLoaderSignal> Fake() { return runner->GetMainContext()->Injection().Get<FakeLoaderSignal>(); }

    QuenbyKids::Molari::Core::Runner* runner = nullptr;
};

TEST_F(CurtainTest, AGameStartsBehindTheCurtainAndASecondCurtainRemovesItself) {
    CurtainPanelView* first = MakeCurtain();
    ASSERT_NE(first, nullptr);
    harness.Step();
    EXPECT_FLOAT_EQ(Alpha(first), 1.0f);
    EXPECT_EQ(CurtainPanelView::Instance(harness.GetWorld()), first);

    // The second copy exists until the next step, so Instance is checked both now, while there are
    // two, and through the search after it is gone.
    CurtainPanelView* second = MakeCurtain();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CurtainPanelView::Instance(harness.GetWorld()), first);
    harness.Step();
    std::vector<CurtainPanelView*> curtains;
    harness.GetWorld().FindObjectsOfType<CurtainPanelView>(curtains, true);
    EXPECT_EQ(curtains, (std::vector<CurtainPanelView*>{first}));

    // It stays across scene loads.
    auto& scenes = harness.GetWorld().Scenes();
    // Living in the persistent scene is what keeps the curtain when a single load drops the old
    // scene.
    EXPECT_EQ(first->GetGameObject().GetScene(), &scenes.PersistentScene());
}

TEST_F(CurtainTest, ItHearsFakeLoaderSignalOnlyFromOneSecondOfRealTimeOn) {
    CurtainPanelView* curtain = MakeCurtain();
    harness.StepSeconds(0.5f);
    // Sent at 0.5 seconds and lost, not queued: the curtain is still down at 0.9.
    Fake()->Dispatch(false);
    harness.StepSeconds(0.4f);
    EXPECT_TRUE(Animator(curtain).IsInState("Down"));
    harness.GetWorld().SetTimeScale(0.0f);  // a paused game: real time still runs
    harness.StepSeconds(0.3f);
    // Now 0.5 + 0.4 + 0.3 = 1.2 real seconds have passed, so the same signal is heard, although
    // the last 0.3 ran with a time scale of 0.
    Fake()->Dispatch(false);
    // The rise also completes while the time scale is 0, so the animation has to run on real time
    // as well.
    harness.StepSeconds(0.5f);
    EXPECT_TRUE(Animator(curtain).IsInState("Up"));
    EXPECT_FLOAT_EQ(Alpha(curtain), 0.0f);
    // A raised curtain must let clicks through to the scene behind it.
    EXPECT_FALSE(curtain->GetGameObject().GetComponent<Engine::CanvasGroup>()->BlocksRaycasts());
}

// Starts from a raised curtain, so each action has to wait for the way down. At 0.2 seconds it has
// not run; by 0.8 it has run once, and the raise flag decides whether the curtain goes up again or
// stays.
TEST_F(CurtainTest, ActionsRunOnceTheCurtainIsDownAndRaiseItWhenAsked) {
    struct Case {
        const char* name;
        bool raise;
        const char* finalState;
    } const cases[] = {{"raised after", true, "Up"}, {"left down", false, "Down"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurtainPanelView* curtain = ListeningCurtain();
        Fake()->Dispatch(false);
        harness.StepSeconds(0.5f);
        ASSERT_TRUE(Animator(curtain).IsInState("Up"));

        int ran = 0;
        bool downWhenRun = false;
        curtain->Dispatch([&] {
            ++ran;
            // Sampled inside the action, because with the raise flag set the curtain is already
            // rising by the time the test looks.
            downWhenRun = Alpha(curtain) == 1.0f;
        }, c.raise);
        harness.StepSeconds(0.2f);
        EXPECT_EQ(ran, 0);  // still coming down
        harness.StepSeconds(0.6f);
        EXPECT_EQ(ran, 1);
        EXPECT_TRUE(downWhenRun);
        EXPECT_TRUE(Animator(curtain).IsInState(c.finalState));
        // Removed at once, or the next round's curtain would count as a second one and remove
        // itself.
        harness.GetWorld().DestroyImmediate(curtain->GetGameObject());
    }
}

// The curtain is down from the beginning, so here only the first second holds the action back.
// Handed over at 0.3 seconds, it is still waiting at 0.8 and has run by 1.2.
TEST_F(CurtainTest, AnActionHandedOverInTheFirstSecondRunsOnceWhenListeningStarts) {
    struct Case {
        const char* name;
        bool raise;
        const char* finalState;
    } const cases[] = {{"raised after", true, "Up"}, {"left down", false, "Down"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurtainPanelView* curtain = MakeCurtain();
        harness.StepSeconds(0.3f);
        int ran = 0;
        curtain->Dispatch([&] { ++ran; }, c.raise);
        harness.StepSeconds(0.5f);
        EXPECT_EQ(ran, 0);  // down already, but not listening yet
        harness.StepSeconds(0.4f);
        EXPECT_TRUE(curtain->IsListening());
        EXPECT_EQ(ran, 1);
        // Leaves time for the rise to end, and shows that a later report does not run the action
        // again.
        harness.StepSeconds(0.6f);
        EXPECT_EQ(ran, 1);
        EXPECT_TRUE(Animator(curtain).IsInState(c.finalState));
        harness.GetWorld().DestroyImmediate(curtain->GetGameObject());
    }
}

TEST_F(CurtainTest, AnActionHandedOverJustBeforeListeningWaitsForItsOwnDownReport) {
    CurtainPanelView* curtain = MakeCurtain();
    // A direct Toggle works during the first second; it is the signals that are not heard yet.
    curtain->Toggle(false);
    harness.StepSeconds(0.8f);
    ASSERT_TRUE(Animator(curtain).IsInState("Up"));
    int ran = 0;
    bool downWhenRun = false;
    curtain->Dispatch([&] {
        ++ran;
        downWhenRun = Alpha(curtain) == 1.0f;
    }, true);
    // Listening begins at 1.0 seconds, but the descent began at 0.8. At 1.05 the curtain listens
    // and is still on its way, so the start of listening alone must not run the action; by 1.35 it
    // is down and the action has run.
    harness.StepSeconds(0.25f);
    EXPECT_TRUE(curtain->IsListening());
    EXPECT_EQ(ran, 0);  // still coming down
    harness.StepSeconds(0.3f);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(downWhenRun);
}

// One action is held at a time, together with its raise flag. Even a curtain that is already down
// does not run an action inside Dispatch, which is why the second call still finds the first one
// waiting and can replace it.
TEST_F(CurtainTest, ASecondDispatchBeforeTheCurtainIsDownReplacesTheFirst) {
    CurtainPanelView* curtain = ListeningCurtain();
    int first = 0, second = 0;
    curtain->Dispatch([&] { ++first; }, true);
    curtain->Dispatch([&] { ++second; }, false);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(Animator(curtain).IsInState("Down"));  // the second flag
}

TEST_F(CurtainTest, AFailingActionIsLoggedAndForgottenAndAHandedOverActionRunsInTheSameReport) {
    CurtainPanelView* curtain = ListeningCurtain();
    int failed = 0;
    curtain->Dispatch([&] {
        ++failed;
        // The exception must not escape into the step: it is logged as an error, and the action is
        // forgotten rather than tried again.
        throw std::runtime_error("scene missing");
    }, true);
    harness.StepSeconds(0.2f);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(harness.Logs().Contains("scene missing", Engine::LogLevel::Error));
    EXPECT_FALSE(curtain->HasPendingAction());
    harness.StepSeconds(0.5f);
    EXPECT_TRUE(Animator(curtain).IsInState("Up"));  // its raise flag still held

    // The next report of the curtain down does not run the failed action again.
    curtain->Toggle(true);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(failed, 1);

    // An action handed over by the running one runs next, with its own flag, before anything rises.
    std::vector<std::string> order;
    curtain->Dispatch([&] {
        order.push_back("first");
        // Handing over from inside a running action must not be lost when the outer one is
        // cleared. The inner action runs in the same report, and its false replaces the outer
        // true, so the curtain does not rise between the two.
        curtain->Dispatch([&] {
            order.push_back(Alpha(curtain) == 1.0f ? "second, still down" : "second, rising");
        }, false);
    }, true);
    harness.StepSeconds(0.2f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second, still down"}));
    harness.StepSeconds(0.6f);
    EXPECT_TRUE(Animator(curtain).IsInState("Down"));  // the handed-over action's flag: stay down
}

// The names describe the view, not the panel: raising the curtain reports open, lowering it
// reports closed.
TEST_F(CurtainTest, ItReportsOpenAndClosedAndRisesWhenItGoes) {
    CurtainPanelView* curtain = ListeningCurtain();
    std::vector<CurtainPanelView::CurtainState> states;
    curtain->OnCurtainPanelStateChange().AddListener([&](CurtainPanelView::CurtainState s) { states.push_back(s); });
    curtain->Toggle(false);
    harness.StepSeconds(0.5f);
    curtain->Toggle(true);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(states, (std::vector<CurtainPanelView::CurtainState>{CurtainPanelView::CurtainState::open,
                                                                    CurtainPanelView::CurtainState::closed}));
    // Disabled (destroyed, or the application quits): it lets go of its signals and rises.
    curtain->GetGameObject().SetActive(false);
    EXPECT_FALSE(curtain->IsListening());
    // Zero listeners means that the curtain removed its own handler, so a later dispatch cannot
    // reach a disabled object.
    EXPECT_EQ(Fake()->ListenerCount(), 0u);
}

}  // namespace

namespace {

TEST_F(CurtainTest, ChoosingAPatientLowersTheCurtain) {
    CurtainPanelView* curtain = ListeningCurtain();
    // Raised first, since a curtain that is down from the start would prove nothing about
    // SetPatient.
    Fake()->Dispatch(false);
    harness.StepSeconds(0.5f);
    ASSERT_TRUE(Animator(curtain).IsInState("Up"));
    // Even a null patient counts as a choice and brings the curtain down.
    runner->GetMainContext()->Injection().Get<QuenbyKids::Molari::Core::MainGameContext>()->SetPatient(nullptr);
    harness.StepSeconds(0.5f);
    EXPECT_TRUE(Animator(curtain).IsInState("Down"));
}

}  // namespace
