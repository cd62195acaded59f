/*
 * Follows transitions over time: the covering fade, the screen-obscured event, the load with its
 * progress, activation of the new scene and the uncovering fade. The fixture collects the progress
 * values and counts the obscured events, and the tests compare both with the frames stepped.
 * Further tests hold the load back through withheld activation or a visible ad, stop a transition
 * midway, unload before loading, or run the fades with no scene change.
 */
#include "ScenesFixture.h"

#include <algorithm>

#include "framework/scenes/TransitionHandler.h"
#include "services/ads/AdsInterop.h"

using Brenk::ServiceFade;
using Brenk::SceneManagement::TransitionHandler;

namespace {

struct AdOffer : Brenk::ISceneOffer {
    int asked = 0;
    bool IsEmpty() override { return false; }
    bool IsValid() override { return true; }
    int priority() override { return -300; }
    Brenk::OfferReply TryShow(const std::string&, const std::string&) override {
        ++asked;
        // The ad is marked visible before the reply is given, so the transition already finds
        // something to wait for when it reads ShowWithAds.
        Brenk::ADS::Core::AdsInterop::setFullscreenAdVisible(true);
        return Brenk::OfferReply::ShowWithAds;
    }
    std::vector<std::string> ScenesList() override { return {}; }
    std::string OfferScene() override { return {}; }
};

}  // namespace

TEST_F(ScenesFixture, TheMainTransitionRunsFrameByFrame) {
    const std::shared_ptr<TransitionHandler> t = Loader::SwitchToScene("main_menu");
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->FadeInDurationValue(), 0.5f);
    EXPECT_FLOAT_EQ(t->FadeOutDurationValue(), 0.5f);
    // Nothing happens in the frame of the call.
    EXPECT_TRUE(Loader::IsLoadingLevel());
    EXPECT_EQ(t->LoadState(), TransitionHandler::loadStateWaitOfPrepare);
    // The fade object is not created by the call itself but in the first stepped frame.
    EXPECT_FALSE(ServiceFade::HasAgent());

    h.Step();
    EXPECT_EQ(t->LoadState(), TransitionHandler::loadStatePrepare);
    EXPECT_TRUE(ServiceFade::IsFading());
    EXPECT_EQ(obscured, 0);

    // The screen-obscured event fires once, when the covering fade has ended, and the load starts.
    int frames = 1;
    // The limit of 60 frames keeps a missing event from looping forever; the frame check below
    // then fails.
    while (obscured == 0 && frames < 60) {
        h.Step();
        ++frames;
    }
    // One frame has already been stepped to start the fade, and 30 more cover its length, which
    // makes 31. The tolerance absorbs rounding of the frame time.
    EXPECT_NEAR(frames, 31, 1);  // 0.5 s at 60 frames a second
    EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), 1.0f);
    // The opening value is reported in the same frame as the obscured event, as the load begins.
    EXPECT_EQ(progress, std::vector<float>{0.01f});
    ASSERT_NE(Indicator(), nullptr);
    EXPECT_TRUE(Indicator()->ActiveSelf());

    ASSERT_TRUE(StepUntilDone());
    EXPECT_EQ(obscured, 1);
    EXPECT_EQ(Active(), "main_menu");
    ASSERT_GE(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress.front(), 0.01f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Skips the opening 0.01 and the final 1.0. Writing the bound as i + 1 avoids subtracting from
    // an unsigned size.
    for (std::size_t i = 1; i + 1 < progress.size(); ++i) EXPECT_GE(progress[i], 0.05f) << i;
    // The uncovering fade starts once the new scene is active; new switches are accepted meanwhile.
    EXPECT_TRUE(ServiceFade::IsFading());
    EXPECT_FALSE(Indicator()->ActiveSelf());
    // Slightly longer than the 0.5 s fade, so it has surely ended.
    h.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), 0.0f);
    EXPECT_FALSE(ServiceFade::Agent()->GetGameObject().ActiveSelf());
    EXPECT_EQ(obscured, 1);
    EXPECT_TRUE(h.Logs().Contains("SceneLoader ► Complete TransitionHandlerMain: main_menu"));
}

TEST_F(ScenesFixture, WithheldActivationHoldsTheTransitionBelowOne) {
    const auto t = Loader::SwitchToScene("runner");
    ASSERT_NE(t, nullptr);
    // Set before the first frame, so the load cannot activate its scene before the hold is in
    // place.
    t->AllowSceneActivation(false);
    h.StepSeconds(2.0f);
    EXPECT_TRUE(Loader::IsLoadingLevel());
    EXPECT_EQ(Active(), "InitScene");
    ASSERT_FALSE(progress.empty());
    // A held load reports no more than 0.95. The value 1.0 is kept for after activation.
    EXPECT_NEAR(*std::max_element(progress.begin(), progress.end()), 0.95f, 1e-5f);
    EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), 1.0f);

    t->AllowSceneActivation();
    // Ten frames are enough because the loading is already done and only activation is left.
    ASSERT_TRUE(StepUntilDone(10));
    EXPECT_EQ(Active(), "runner");
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

TEST_F(ScenesFixture, AShowWithAdsReplyHoldsTheLoadUntilTheAdCloses) {
    auto offer = std::make_shared<AdOffer>();
    Loader::AddOffer(offer);
    Loader::SwitchToScene("test");
    // Well past the 0.5 s fade, so an empty progress list means the load is being held and not
    // that the screen is still fading.
    h.StepSeconds(1.5f);
    EXPECT_EQ(offer->asked, 1);
    EXPECT_EQ(obscured, 1);
    EXPECT_TRUE(progress.empty());  // the load has not started
    Brenk::ADS::Core::AdsInterop::setFullscreenAdVisible(true);  // still showing: keeps waiting
    h.Step(3);
    EXPECT_TRUE(progress.empty());

    Brenk::ADS::Core::AdsInterop::setFullscreenAdVisible(false);
    // No frame is stepped in between: closing the ad starts the load within that call.
    EXPECT_EQ(progress, std::vector<float>{0.01f});
    ASSERT_TRUE(StepUntilDone());
    EXPECT_EQ(Active(), "test");
    EXPECT_EQ(obscured, 1);
}

TEST_F(ScenesFixture, StopClearsTheScreenAtOnceAndAcceptsANewSwitch) {
    // Withholding activation keeps the transition from finishing during the second stepped below,
    // so there is still something to stop.
    Loader::SwitchToScene("runner")->AllowSceneActivation(false);
    h.StepSeconds(1.0f);
    ASSERT_TRUE(Indicator()->ActiveSelf());
    TransitionHandler::Stop();
    // Checked without stepping a frame, since stopping has to take effect within the call.
    EXPECT_FALSE(Loader::IsLoadingLevel());
    EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), 0.0f);
    EXPECT_FALSE(Indicator()->ActiveSelf());
    // The engine cannot cancel the held load, so the new switch is accepted and queues behind it.
    EXPECT_NE(Loader::SwitchToScene("test"), nullptr);
}

TEST_F(ScenesFixture, AStopDuringTheCoveringFadeLoadsNothing) {
    Loader::SwitchToScene("runner");
    // Five frames are about 0.08 s, well inside the 0.5 s fade.
    h.Step(5);
    TransitionHandler::Stop();  // the interrupted fade's callback must not start the load
    // Runs past the moment when the interrupted fade would have ended and called back.
    h.StepSeconds(1.0f);
    EXPECT_EQ(Active(), "InitScene");
    EXPECT_EQ(obscured, 0);
    EXPECT_TRUE(progress.empty());
}

TEST_F(ScenesFixture, TheViaEmptyTransitionUnloadsFirstThenLoads) {
    ASSERT_NE(Loader::SwitchViaEmpty("runner"), nullptr);
    ASSERT_TRUE(StepUntilDone());
    EXPECT_EQ(Active(), "runner");
    EXPECT_EQ(obscured, 1);
    ASSERT_GE(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress.front(), 0.01f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    bool loading = false;
    for (float p : progress) {
        // Unloading reports up to 0.5 and loading from 0.6, and the two must not mix. The series
        // 0.01, 0.3, 0.5, 0.6, 1.0 passes, while 0.55 fails, as does 0.4 after 0.7.
        if (p >= 0.6f) loading = true;
        else if (loading) ADD_FAILURE() << "unload progress " << p << " after the load began";
        else if (p > 0.5f) ADD_FAILURE() << "unload progress above 0.5: " << p;
    }
    EXPECT_TRUE(loading);
}

TEST_F(ScenesFixture, ASimulatedTransitionCoversAndUncoversWithoutASceneChange) {
    int changed = 0;
    // The first action stands in for the scene change and must run exactly once. The second is
    // left empty.
    const auto t = Loader::SimulateTransition(Brenk::Action::From([&changed] { ++changed; }), Brenk::Action());
    ASSERT_NE(t, nullptr);
    // A label only: no scene of this name is registered, and none is loaded.
    EXPECT_EQ(t->TargetScene(), "Simulation-Scene");
    ASSERT_TRUE(StepUntilDone());
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(obscured, 1);
    EXPECT_EQ(Active(), "InitScene");
}
