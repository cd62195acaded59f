/*
 * Checks when an offer may interrupt a scene change and how the interrupted change is resumed. The
 * base offer looks at the current scene, the target, the network and the game time since its last
 * completion before it calls OnShow. A ShownNoAds reply sends the transition to the offer's scene
 * and keeps the old target as the suspended scene, which OnComplete then switches to. The later
 * tests cover empty offers, the screen sleep offer and the offers the framework marks itself.
 */
#include "ScenesFixture.h"

#include "engine/platform/Screen.h"
#include "engine/web/NetworkReachability.h"
#include "framework/scenes/FrameworkSceneOffers.h"
#include "framework/scenes/InitializeSceneOffer.h"
#include "framework/scenes/RateMeOffer.h"
#include "framework/scenes/SceneOfferBase.h"
#include "framework/scenes/SleeplessSceneBaseOffer.h"
#include "framework/scenes/SleeplessSceneOffer.h"
#include "framework/services/FrameworkPlatform.h"

using Brenk::OfferReply;

namespace {

// Leaving "runner" it redirects to its own scene "Consent".
struct RedirectOffer : Brenk::SceneOfferBase {
    OfferReply reply = OfferReply::ShownNoAds;
    // Counts calls to OnShow, which separates an offer that was held back from one that ran and
    // answered Skipped.
    int shown = 0;
    int priority() override { return 10; }
    std::string OfferScene() override { return "Consent"; }
    std::vector<std::string> ScenesList() override { return {"runner"}; }
    OfferReply OnShow(const std::string&) override {
        ++shown;
        return reply;
    }
};

struct RunnerAwake : Brenk::SleeplessSceneBaseOffer {
    // A field and not a fixed list, so a test can empty it while the offer is registered.
    std::vector<std::string> scenes{"runner"};
    std::vector<std::string> ScenesList() override { return scenes; }
};

class SceneOfferTest : public ScenesFixture {
protected:
    // Members are constructed before this body runs, so the address passed on belongs to a live
    // object.
    SceneOfferTest() { Brenk::FrameworkPlatform::Set(nullptr, &net); }
    // A failed ASSERT here returns from this helper only. The calling test carries on, so its own
    // checks may fail as a consequence.
    void Go(const char* scene) {
        ASSERT_NE(Loader::SwitchToScene(scene), nullptr) << scene;
        ASSERT_TRUE(StepUntilDone()) << scene;
    }
    double Now() { return h.GetWorld().GetTime().time; }
    // Takes an absolute game time, so transitions run in between count towards it. With completion
    // at 3.0 and the clock at 4.5, a target of 33.0 advances 28.5 seconds.
    void StepTo(double time) { h.StepSeconds(static_cast<float>(time - Now()), 0.25f); }
    int Sleep() { return h.GetWorld().GetScreen().SleepTimeoutSetting(); }

    Engine::NetworkReachability net;
};

}  // namespace

TEST_F(SceneOfferTest, ARedirectGoesToTheOfferSceneAndOnToTheInterruptedTarget) {
    // The offer lists only "runner", so the player has to be there before the switch that should
    // be interrupted.
    Go("runner");
    auto offer = std::make_shared<RedirectOffer>();
    Loader::AddOffer(offer);
    Go("test");
    EXPECT_EQ(Active(), "Consent");
    EXPECT_EQ(offer->shown, 1);
    EXPECT_EQ(Loader::GetSuspendedSceneName(), "test");
    EXPECT_EQ(Loader::GetPreviousSceneName(), "runner");

    // Starts the switch to the suspended scene within the call, before any frame is stepped.
    offer->OnComplete();
    ASSERT_TRUE(Loader::IsLoadingLevel());
    ASSERT_TRUE(StepUntilDone());
    EXPECT_EQ(Active(), "test");
    // Leaving the offer's scene does not make it the previous scene.
    EXPECT_EQ(Loader::GetPreviousSceneName(), "runner");
}

TEST_F(SceneOfferTest, CompletingDuringAnotherTransitionLeavesThatTransitionAlone) {
    Go("runner");
    auto offer = std::make_shared<RedirectOffer>();
    Loader::AddOffer(offer);
    Go("test");
    ASSERT_EQ(Active(), "Consent");
    ASSERT_NE(Loader::SwitchToScene("main_menu"), nullptr);
    offer->OnComplete();  // handed to the running transition, no switch to "test"
    ASSERT_TRUE(StepUntilDone());
    EXPECT_EQ(Active(), "main_menu");
    // A few more frames would reveal a switch to "test" that had merely been postponed.
    h.Step(5);
    EXPECT_FALSE(Loader::IsLoadingLevel());
}

TEST_F(SceneOfferTest, ShowsAgainOnlyAfterItsIntervalOfGameTime) {
    Go("runner");
    auto offer = std::make_shared<RedirectOffer>();
    Loader::AddOffer(offer);
    Go("test");
    offer->OnComplete();
    // The interval is measured from completion, so the time is read before the return transition
    // uses up more of it.
    const double completed = Now();
    ASSERT_TRUE(StepUntilDone());
    Go("runner");

    // Thirty seconds is still inside the interval, so the switch goes straight through without
    // OnShow being called.
    StepTo(completed + 30.0);
    Go("main_menu");
    EXPECT_EQ(Active(), "main_menu");
    EXPECT_EQ(offer->shown, 1);

    Go("runner");
    StepTo(completed + 70.0);
    // The interval is over by now, which leaves the missing network as the one thing holding the
    // offer back.
    net.Set(Engine::NetworkState::NotReachable);
    Go("main_menu");
    EXPECT_EQ(Active(), "main_menu");
    EXPECT_EQ(offer->shown, 1);

    Go("runner");
    // Mobile data counts as online too, and the offer appears with no further waiting.
    net.Set(Engine::NetworkState::CarrierDataNetwork);
    Go("main_menu");
    EXPECT_EQ(Active(), "Consent");
    EXPECT_EQ(offer->shown, 2);
}

TEST_F(SceneOfferTest, OnlyARedirectReplyChangesTheTarget) {
    Go("runner");
    auto offer = std::make_shared<RedirectOffer>();
    Loader::AddOffer(offer);
    // OnShow still runs once, but this reply causes no redirect and leaves no suspended scene.
    offer->reply = OfferReply::Skipped;
    Go("test");
    EXPECT_EQ(Active(), "test");
    EXPECT_EQ(offer->shown, 1);
    EXPECT_TRUE(Loader::GetSuspendedSceneName().empty());

    // An ad reply leaves the target alone (outside a transition a redirect would log an error).
    RedirectOffer ads;
    ads.reply = OfferReply::ShowWithAds;
    EXPECT_EQ(ads.TryShow("runner", "test"), OfferReply::ShowWithAds);
    EXPECT_FALSE(h.Logs().Contains("You can set the target scene only", Engine::LogLevel::Error));
}

TEST_F(SceneOfferTest, TryShowRules) {
    // Every row expects Skipped, so the shown count is what tells whether the rules let OnShow
    // run.
    struct Case {
        const char* name;
        const char* current;
        const char* target;
        bool same_allowed;
        bool online;
        OfferReply reply;
        int shown;
    };
    const Case cases[] = {
        {"listed, online", "runner", "test", false, true, OfferReply::Skipped, 1},
        {"offline", "runner", "test", false, false, OfferReply::Skipped, 0},
        {"not listed", "test", "runner", false, true, OfferReply::Skipped, 0},
        {"same scene", "runner", "runner", false, true, OfferReply::Skipped, 0},
        {"same scene allowed", "runner", "runner", true, true, OfferReply::Skipped, 1},
        {"to its own scene", "runner", "Consent", false, true, OfferReply::Skipped, 0},
    };
    for (const Case& c : cases) {
        // A new offer for each row, so no count or interval carries over from the row before.
        RedirectOffer offer;
        offer.reply = OfferReply::Skipped;
        offer.allowOnSameScene = c.same_allowed;
        net.Set(c.online ? Engine::NetworkState::LocalAreaNetwork : Engine::NetworkState::NotReachable);
        EXPECT_EQ(offer.TryShow(c.current, c.target), c.reply) << c.name;
        EXPECT_EQ(offer.shown, c.shown) << c.name;
    }
    // Comes from the last row, where the requested target is the offer's own scene.
    EXPECT_TRUE(h.Logs().Contains(
        "You can't call transition to Consent! You must configure offer handler in CustomSettings scripts.",
        Engine::LogLevel::Error));
}

TEST_F(SceneOfferTest, EmptyWhenItHasNoScenesOrNoSceneInTheBuild) {
    struct Offer : RedirectOffer {
        std::string scene;
        std::vector<std::string> list{"runner"};
        std::string OfferScene() override { return scene; }
        std::vector<std::string> ScenesList() override { return list; }
    };
    Offer o;
    // The first two mean that no scene is set, while "Nowhere" is a name the build does not have,
    // which is also logged as an error.
    for (const char* scene : {"", "None", "Nowhere"}) {
        o.scene = scene;
        EXPECT_TRUE(o.IsEmpty()) << scene;
    }
    EXPECT_TRUE(h.Logs().Contains(": scene Nowhere in build not found and offer logic is disabled.", Engine::LogLevel::Error));
    o.scene = "Consent";
    EXPECT_FALSE(o.IsEmpty());
    // A valid scene is not enough. Without scenes to be shown from, the offer is empty as well.
    o.list.clear();
    EXPECT_TRUE(o.IsEmpty());
}

TEST_F(SceneOfferTest, TheSleepOfferSetsTheTimeoutByTarget) {
    auto offer = std::make_shared<RunnerAwake>();
    Loader::AddOffer(offer);
    Go("runner");
    EXPECT_EQ(Sleep(), static_cast<int>(Engine::SleepTimeout::NeverSleep));
    Go("test");
    EXPECT_EQ(Sleep(), 60);
    // Seven is a value that neither outcome of the offer sets, so any write during the same-scene
    // call would be noticed.
    h.GetWorld().GetScreen().SetSleepTimeout(7);
    EXPECT_EQ(offer->TryShow("test", "test"), OfferReply::Skipped);
    EXPECT_EQ(Sleep(), 7);
    // With nothing listed any more it is dropped, leaving the screen to sleep.
    offer->scenes.clear();
    Go("runner");
    EXPECT_EQ(Sleep(), 60);
    EXPECT_EQ(Loader::FindOffer<RunnerAwake>(), nullptr);
}

TEST_F(SceneOfferTest, TheFrameworkOffersOnTheFirstTransition) {
    Brenk::FrameworkSceneOffers::StaticAwake();
    // Start-up marks two classes without building them. They are made, and found empty, during the
    // first transition.
    EXPECT_EQ(Brenk::InitializeSceneOffer::MarkedTypes().size(), 2u);
    Go("main_menu");
    // The game's screen never sleeps; neither offer is listed (no rating scene, not a phone).
    EXPECT_EQ(Sleep(), static_cast<int>(Engine::SleepTimeout::NeverSleep));
    EXPECT_EQ(Loader::OfferCount(), 0u);

    Brenk::RateMeOffer rate;
    EXPECT_EQ(rate.priority(), 50);
    // Meets the phone condition first, so the missing scene is the only reason left for being
    // empty.
    h.GetWorld().GetApplication().MutableInfo().platform = Engine::RuntimePlatform::Android;
    EXPECT_TRUE(rate.IsEmpty());
    EXPECT_TRUE(h.Logs().Contains("RateMeOffer: scene RateMeScene in build not found", Engine::LogLevel::Error));
    // The same object changes its answer after this, so emptiness is worked out anew on each call
    // and not stored.
    h.GetWorld().Scenes().RegisterScene("RateMeScene", [](Engine::World&, Engine::Scene&) {});
    EXPECT_FALSE(rate.IsEmpty());
    // The scene is present now, so the desktop platform alone makes the offer empty again.
    h.GetWorld().GetApplication().MutableInfo().platform = Engine::RuntimePlatform::LinuxDesktop;
    EXPECT_TRUE(rate.IsEmpty());
}
