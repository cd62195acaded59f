/*
 * Checks how the static scene loader treats switches, offers, loadables and start-up, from the
 * request to the scene that ends up active. A switch only begins a transition, so the tests step
 * frames with StepUntilDone before they read the active scene. The test offers write each question
 * into a vector owned by the test as "name@current scene", which makes the order of asking
 * comparable. State such as the target, suspended and previous scene names is read back through
 * the loader's static calls.
 */
#include "ScenesFixture.h"

#include <stdexcept>

#include "framework/scenes/InitializeSceneOffer.h"
#include "framework/services/AwakeStatic.h"

using Brenk::OfferReply;
using Brenk::TransitionMethod;

namespace {

// An offer whose answers are set through its fields. The asked pointer is borrowed, so the vector
// behind it must live for as long as a transition can still ask the offer.
struct TestOffer : Brenk::ISceneOffer {
    std::string name;
    int prio = 0;
    std::string scene;  // its own scene; a redirect goes there once
    bool valid = true;
    bool throws = false;
    bool redirectOnce = false;
    std::vector<std::string>* asked = nullptr;

    bool IsEmpty() override { return false; }
    bool IsValid() override { return valid; }
    int priority() override { return prio; }
    OfferReply TryShow(const std::string& current, const std::string&) override {
        if (asked != nullptr) asked->push_back(name + "@" + current);
        // The question is recorded before the throw, so a broken offer still shows up in the list
        // of asked offers.
        if (throws) throw std::runtime_error("offer broke");
        if (redirectOnce) {
            // Cleared so that the next transition gets Skipped. Otherwise the switch out of the
            // offer's own scene would be redirected back to it.
            redirectOnce = false;
            // This is accepted only while a transition is running, so a redirect has to come from
            // inside TryShow as the loader calls it.
            Brenk::SceneManagement::SceneLoaderBase::SetTargetScene(scene);
            return OfferReply::ShownNoAds;
        }
        return OfferReply::Skipped;
    }
    std::vector<std::string> ScenesList() override { return {}; }
    std::string OfferScene() override { return scene; }
};

// Needs a default constructor, because Mark is given just the type and a label and no arguments to
// build it with.
struct MarkedOffer : TestOffer {
    MarkedOffer() { name = "marked"; }
};
// Built like other marked offers but not kept, since it reports itself empty.
struct EmptyOffer : TestOffer {
    bool IsEmpty() override { return true; }
};
// Lacks the offer interface on purpose, to reach the error for a marked type of the wrong kind.
struct NotAnOffer {};

std::shared_ptr<TestOffer> Offer(std::string name, int prio, std::vector<std::string>& asked) {
    auto o = std::make_shared<TestOffer>();
    o->name = std::move(name);
    o->prio = prio;
    o->asked = &asked;
    return o;
}

}  // namespace

TEST_F(ScenesFixture, InvalidAndOverlappingSwitchesAreRefused) {
    // Both spellings of "no scene" give a null handler and leave no transition behind.
    for (const char* target : {"None", ""}) {
        EXPECT_EQ(Loader::SwitchToScene(target), nullptr) << target;
        EXPECT_FALSE(Loader::IsLoadingLevel());
    }
    EXPECT_TRUE(h.Logs().Contains("SceneLoader ► Switch to Null scene is impossible!", Engine::LogLevel::Error));

    const auto first = Loader::SwitchToScene("runner");
    // An overlapping request returns the handler already running instead of null, so a caller
    // cannot tell from the pointer alone that its own target was refused.
    EXPECT_EQ(Loader::SwitchToScene("test"), first);
    EXPECT_TRUE(h.Logs().Contains("There is still a transition to the scene, so the next transition is impossible!",
                                  Engine::LogLevel::Error));
    EXPECT_EQ(Loader::GetTargetSceneName(), "runner");
    ASSERT_TRUE(StepUntilDone());
    EXPECT_EQ(Active(), "runner");
    EXPECT_EQ(Loader::GetTargetSceneName(), "runner");

    // A used handler cannot run again.
    EXPECT_EQ(Loader::ApplyTransition(first), nullptr);
    EXPECT_TRUE(h.Logs().Contains("The current transition is considered completed and cannot be reused.",
                                  Engine::LogLevel::Error));
    Loader::SetTargetScene("test");
    EXPECT_TRUE(h.Logs().Contains("You can set the target scene only when switching the scene transition.",
                                  Engine::LogLevel::Error));
}

TEST_F(ScenesFixture, TransitionMethodsPickTheFadeDuration) {
    // The duration is fixed when the handler is made, so it can be read before any frame is
    // stepped.
    EXPECT_FLOAT_EQ(Loader::SwitchToScene("runner", TransitionMethod::None)->FadeInDurationValue(), 0.0f);
    ASSERT_TRUE(StepUntilDone());
    // The explicit 2.0 wins over the 0.5 s of the project settings.
    EXPECT_FLOAT_EQ(Loader::SwitchToScene("test", TransitionMethod::Default, 2.0f)->FadeOutDurationValue(), 2.0f);
}

TEST_F(ScenesFixture, ATargetOutsideTheBuildFallsBackToTheFirstScene) {
    // A name outside the build is not refused like "None". The transition starts and ends in the
    // configured first scene.
    Loader::SwitchToScene("missing");
    ASSERT_TRUE(StepUntilDone());
    EXPECT_EQ(Active(), "main_menu");
    EXPECT_TRUE(h.Logs().Contains("Complete TransitionHandlerMain: main_menu"));
}

TEST_F(ScenesFixture, AMissingFirstSceneKeepsTheScreenCoveredAndReportsTheRealCause) {
    // With the fallback missing as well, the transition has nowhere to go.
    Brenk::BrenkSettings::settings().first_scene_name = "gone";
    std::vector<std::string> failed;
    Loader::AddOnTransitionFailed(
        Brenk::Delegate<const std::string&>::From([&failed](const std::string& s) { failed.push_back(s); }));
    Loader::SwitchToScene("missing");
    // Steps a fixed time because this transition never completes, so StepUntilDone would just run
    // out of frames. Two seconds leaves ample room after the 0.5 s fade.
    h.StepSeconds(2.0f);
    EXPECT_TRUE(h.Logs().Contains("SceneLoader ► First scene gone are not found.", Engine::LogLevel::Error));
    // The failure names the fallback that could not be found, not the "missing" that was
    // requested.
    EXPECT_EQ(failed, std::vector<std::string>{"gone"});
    EXPECT_TRUE(Loader::IsLoadingLevel());
    EXPECT_FLOAT_EQ(Brenk::ServiceFade::CurrentAlpha(), 1.0f);
    EXPECT_EQ(Active(), "InitScene");
}

TEST_F(ScenesFixture, OffersAreAskedFromTheHighestPriorityUntilOneRedirects) {
    std::vector<std::string> asked;
    auto broken = Offer("broken", 600, asked);
    broken->throws = true;
    auto invalid = Offer("invalid", 550, asked);
    invalid->valid = false;
    auto redirect = Offer("redirect", 500, asked);
    redirect->scene = "Consent";
    redirect->redirectOnce = true;
    auto low = Offer("low", 80, asked);
    // Added with the lowest priority first, so the expected order can only come from sorting by
    // priority.
    for (const auto& o : {low, redirect, invalid, broken}) Loader::AddOffer(o);
    Loader::AddOffer(low);  // listed once
    EXPECT_EQ(Loader::OfferCount(), 4u);

    Loader::SwitchToScene("runner");
    ASSERT_TRUE(StepUntilDone());
    // The offer at 600 throws and is passed over, the one at 550 is invalid and not asked, and the
    // one at 500 redirects, which ends the round before 80 is reached.
    EXPECT_EQ(asked, (std::vector<std::string>{"broken@InitScene", "redirect@InitScene"}));
    EXPECT_TRUE(h.Logs().Contains("offer broke"));
    EXPECT_EQ(Loader::OfferCount(), 3u);  // the invalid one is dropped
    EXPECT_EQ(Active(), "Consent");
    EXPECT_EQ(Loader::GetSuspendedSceneName(), "runner");
    EXPECT_EQ(Loader::GetPreviousSceneName(), "InitScene");

    // Leaving the offer's scene keeps the scene that was left for it.
    asked.clear();
    Loader::SwitchToScene("runner");
    ASSERT_TRUE(StepUntilDone());
    // The throwing offer stayed listed and is asked again. The redirecting one now answers
    // Skipped, so this time the round gets down to the low one.
    EXPECT_EQ(asked, (std::vector<std::string>{"broken@Consent", "redirect@Consent", "low@Consent"}));
    EXPECT_EQ(Active(), "runner");
    EXPECT_EQ(Loader::GetSuspendedSceneName(), "");
    EXPECT_EQ(Loader::GetPreviousSceneName(), "InitScene");

    // Removal by type matches all three offers still listed, whatever their names or priorities.
    Loader::RemoveOffers<TestOffer>();
    EXPECT_EQ(Loader::OfferCount(), 0u);
    Loader::SwitchToScene("test");
    ASSERT_TRUE(StepUntilDone());
    EXPECT_EQ(Loader::GetPreviousSceneName(), "runner");
}

TEST_F(ScenesFixture, MarkedOfferClassesAreMadeOnceWhenFirstNeeded) {
    Brenk::InitializeSceneOffer::Mark<MarkedOffer>("Tests.MarkedOffer");
    Brenk::InitializeSceneOffer::Mark<MarkedOffer>("Tests.MarkedOffer");
    Brenk::InitializeSceneOffer::Mark<EmptyOffer>("Tests.EmptyOffer");
    Brenk::InitializeSceneOffer::Mark<NotAnOffer>("Tests.NotAnOffer");
    // Marking only records the classes. Nothing is built until offers are first needed.
    EXPECT_EQ(Loader::OfferCount(), 0u);
    // The first lookup builds the marked classes. Of the four marks, the repeated one collapses,
    // the empty offer and the wrong type are left out, and a single offer remains.
    const auto found = Loader::FindOffer<MarkedOffer>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Loader::FindOffer<MarkedOffer>(), found);
    EXPECT_EQ(Loader::OfferCount(), 1u);
    EXPECT_EQ(Loader::FindOffer<EmptyOffer>(), nullptr);
    EXPECT_TRUE(h.Logs().Contains("Offer Tests.NotAnOffer are not ISceneOffer", Engine::LogLevel::Error));
    EXPECT_TRUE(h.Logs().Contains("Initialize Scene Offers count: 1"));
}

namespace {

// A loadable that finishes one frame after it starts. The loader is handed plain pointers to
// these, so they must outlive both the queue and the transition that runs them.
struct QueuedLoadable : Brenk::ILoadable {
    std::string id;
    bool done = false;
    int steps = 0;
    std::string identifier() const override { return id; }
    bool isDone() const override { return done; }
    float progress() const override { return done ? 1.0f : 0.0f; }
    std::string GetProgressBytesString() const override { return {}; }
    Engine::Routine GetEnumerator() override { return Run(); }
    // Sets the same flag as a normal finish. For an item that was never run, a true flag therefore
    // proves that it was disposed.
    void Dispose() override { done = true; }
    Engine::Routine Run() {
        ++steps;
        co_await Engine::NextFrame{};
        done = true;
    }
};

}  // namespace

TEST_F(ScenesFixture, QueuedLoadablesRunBeforeTheSceneLoadsAndLeaveTheQueue) {
    QueuedLoadable a, b, done;
    a.id = "a";
    b.id = "b";
    done.id = "done";
    done.done = true;
    Loader::AddLoadable(&a);
    Loader::AddLoadable(&done);  // a done loadable is not queued
    Loader::AddLoadable(nullptr);
    Loader::AddLoadable(&b);
    EXPECT_EQ(Loader::QueuedLoadableCount(), 2u);
    // Both queued items have this type, and the one added first is returned.
    EXPECT_EQ(Loader::FindLoadable<QueuedLoadable>(), &a);
    Loader::RemoveLoadable("b");
    EXPECT_TRUE(b.done);  // disposed
    EXPECT_EQ(Loader::QueuedLoadableCount(), 1u);

    Loader::SwitchToScene("runner");
    ASSERT_TRUE(StepUntilDone());
    // One step means the routine was started exactly once.
    EXPECT_EQ(a.steps, 1);
    EXPECT_TRUE(a.done);
    EXPECT_EQ(Loader::QueuedLoadableCount(), 0u);
    EXPECT_FALSE(Loader::IsResourcesAreWaiting());
}

TEST_F(ScenesFixture, StartUpSwitchesOutOfTheZeroSceneAtTheEndOfTheFrame) {
    Loader::StaticAwake();
    EXPECT_FALSE(Loader::IsLoadingLevel());
    // Start-up only schedules the switch, so one frame has to end before a transition exists.
    h.Step();
    ASSERT_TRUE(Loader::IsLoadingLevel());
    EXPECT_EQ(Loader::GetTargetSceneName(), "main_menu");
    ASSERT_TRUE(StepUntilDone());
    EXPECT_EQ(Active(), "main_menu");

    // Anywhere else it does nothing.
    Loader::StaticAwake();
    h.Step(3);
    EXPECT_FALSE(Loader::IsLoadingLevel());
    // With static start-up switched off it stops at its guard.
    Brenk::AwakeStatic::SetEnabled(false);
    EXPECT_THROW(Loader::StaticAwake(), Brenk::AwakeStatic::SkipAwakeStatic);
    Brenk::AwakeStatic::SetEnabled(true);
}
