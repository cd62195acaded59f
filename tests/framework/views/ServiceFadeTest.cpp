/*
 * Steps the static screen fade frame by frame on the harness and checks what a caller can observe:
 * the alpha, the completion callback, the receivers told and whether the overlay is active. A fade
 * towards dark tells its receivers as it starts, moves the alpha while frames are stepped and then
 * runs its callback. The receivers write into one shared list of strings, so a single comparison
 * shows who was told what, and in which order. The agent is made on use, so the test that wants no
 * template removes the file before its first fade.
 */
#include "ViewsFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "framework/services/ServiceContainer.h"
#include "framework/views/ServiceFade.h"

using Brenk::Action;
using Brenk::ServiceFade;

namespace {

// Compared with the logged warning as it stands, so the spelling here has to match the logged text
// exactly.
constexpr const char* kInterrupted = "ServieFade ► The current dimming operation is interrupted to start a new one.";

// Writes each call down as "name:what", for example "r:dark", and can then leave the list or throw
// while it is being told. The calls pointer must be set before the receiver is added, because Note
// uses it unchecked.
struct Receiver : Brenk::IFadeCallbackReceiver {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    bool removeSelf = false;
    bool throwing = false;
    void OnScreenBeganToGetDark() override { Note("dark"); }
    void OnScreenBecameFullyVisible() override { Note("visible"); }
    void Note(const std::string& what) {
        calls->push_back(name + ":" + what);
        // Leaves in the middle of a notification, so the list of receivers changes while it is
        // being worked through.
        if (removeSelf) ServiceFade::RemoveReceiver(this);
        if (throwing) throw std::runtime_error("receiver broke");
    }
};

class ServiceFadeTest : public ViewsFixture {
protected:
    ServiceFadeTest() { receiver.calls = &calls; receiver.name = "r"; }

    // The returned action holds n by reference, so the counter has to outlive the fade it is given
    // to.
    Action Count(int& n) { return Action::From([&n] { ++n; }); }
    Engine::GameObject* Overlay() { return ServiceFade::HasAgent() ? &ServiceFade::Agent()->GetGameObject() : nullptr; }

    std::vector<std::string> calls;
    Receiver receiver;
};

}  // namespace

TEST_F(ServiceFadeTest, AFadeToDarkTellsReceiversAtOnceAndCallsBackWhenCovered) {
    ServiceFade::AddReceiver(&receiver);
    ServiceFade::AddReceiver(&receiver);  // kept once
    int done = 0;
    const Engine::RoutineHandle handle = ServiceFade::FadeScreen(1.0f, 0.5f, Count(done));
    EXPECT_TRUE(handle.Valid());
    EXPECT_EQ(calls, (std::vector<std::string>{"r:dark"}));
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Overlay()->ActiveSelf());
    // The overlay is the service canvas's first child, beneath its dialogs.
    EXPECT_EQ(Brenk::ServiceContainer::Canvas().Child(0), Overlay());

    // 0.4 s of a 0.5 s fade to 1 is about 0.8. The bounds leave room for a frame more or less, yet
    // still show that the fade is under way.
    h.StepSeconds(0.4f);
    EXPECT_EQ(done, 0);
    EXPECT_GT(ServiceFade::CurrentAlpha(), 0.7f);
    EXPECT_LT(ServiceFade::CurrentAlpha(), 1.0f);
    h.StepSeconds(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), 1.0f);
    EXPECT_FALSE(ServiceFade::IsFading());
    // Further frames after the end must neither run the callback again nor tell the receiver a
    // second time.
    h.Step(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ServiceFadeTest, ANewFadeInterruptsTheRunningOneAndTakesItsFullDuration) {
    ServiceFade::AddReceiver(&receiver);
    int first = 0;
    int second = 0;
    ServiceFade::FadeScreen(1.0f, 0.5f, Count(first));
    h.StepSeconds(0.3f);  // about 0.6
    const float reached = ServiceFade::CurrentAlpha();
    EXPECT_NEAR(reached, 0.6f, 0.05f);

    ServiceFade::FadeScreen(0.0f, 0.5f, Count(second));
    EXPECT_TRUE(h.Logs().Contains(kInterrupted, Engine::LogLevel::Warning));
    // An interrupted fade still runs its callback, so a caller waiting on it is not left hanging
    // although alpha 1 was not reached.
    EXPECT_EQ(first, 1);
    // The way from the reached alpha to 0 is spread over the full 0.5 s, and one frame lasts 1/60
    // s. From 0.6 the first step takes 0.6 / 0.5 / 60 = 0.02, which leaves 0.58.
    EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), reached - reached / 0.5f / 60.0f);  // the first step ran at once
    h.StepSeconds(0.25f);
    EXPECT_NEAR(ServiceFade::CurrentAlpha(), reached / 2.0f, 0.05f);
    EXPECT_EQ(second, 0);
    h.StepSeconds(0.25f);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Overlay()->ActiveSelf());
    // The interrupted fade had already told "dark" when it began, and that call is not taken back.
    EXPECT_EQ(calls, (std::vector<std::string>{"r:dark", "r:visible"}));
}

TEST_F(ServiceFadeTest, AHalfFadeOfTheHiddenOverlayTellsNoOneAndStaysOff) {
    ServiceFade::AddReceiver(&receiver);
    int done = 0;
    // 0.5 counts neither as dark nor as clear. The alpha still moves to its target while the
    // overlay object stays inactive.
    ServiceFade::FadeScreen(0.5f, 1.0f, Count(done));
    h.StepSeconds(1.05f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), 0.5f);
    EXPECT_FALSE(Overlay()->ActiveSelf());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ServiceFadeTest, AFadeThatIsDoneAtOnceCallsBackDuringTheCall) {
    ServiceFade::SetAlpha(1.0f);
    int done = 0;
    // The alpha is already at the target, so no routine is needed despite the duration of one
    // second: the handle is invalid and the callback has run before the call returns. A duration
    // of zero below takes the same way.
    EXPECT_FALSE(ServiceFade::FadeScreen(1.0f, 1.0f, Count(done)).Valid());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ServiceFade::FadeScreen(0.0f, 0.0f, Count(done)).Valid());
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(Overlay()->ActiveSelf());
}

TEST_F(ServiceFadeTest, SetAlphaEndsTheRunningFadeWithItsCallbackAndTellsNoReceiver) {
    int done = 0;
    ServiceFade::FadeScreen(0.6f, 1.0f, Count(done));
    // Joins after the fade has begun, so the list can hold only what ending that fade or SetAlpha
    // would tell.
    ServiceFade::AddReceiver(&receiver);
    ServiceFade::SetAlpha(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), 0.2f);
    // If the old fade were still running, these frames would pull the alpha from 0.2 towards 0.6.
    h.Step(3);
    EXPECT_FLOAT_EQ(ServiceFade::CurrentAlpha(), 0.2f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ServiceFadeTest, WithTheTemplateDarkMeansAbove0_9AndClearBelow0_01) {
    struct Case {
        float alpha;
        const char* told;  // the receiver call, or "" for none
    };
    const Case cases[] = {{1.0f, "r:dark"}, {0.95f, "r:dark"}, {0.5f, ""}, {0.05f, ""}, {0.005f, "r:visible"}};
    ServiceFade::AddReceiver(&receiver);
    for (const Case& c : cases) {
        // Emptied before SetAlpha, so a receiver call made by SetAlpha itself would also show up
        // in the comparison.
        calls.clear();
        int done = 0;
        // From above the target, so each fade really moves.
        ServiceFade::SetAlpha(c.alpha < 0.5f ? 1.0f : 0.0f);
        ServiceFade::FadeScreen(c.alpha, 0.0f, Count(done));
        EXPECT_EQ(done, 1);
        // An empty entry has to become an empty list, not a list holding one empty string.
        const std::string expected = c.told;
        EXPECT_EQ(calls, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected}) << c.alpha;
    }

}

TEST_F(ServiceFadeTest, WithoutTheTemplateEveryFadeIsAnsweredAtOnceByStricterThresholds) {
    std::filesystem::remove(h.GetPaths().resources / "FadeScreen.template.json");
    // Compared with the template's table, 0.95 no longer counts as dark, while 0.05 already counts
    // as visible.
    const std::pair<float, const char*> cases[] = {
        {1.0f, "r:dark"}, {0.95f, ""}, {0.5f, ""}, {0.05f, "r:visible"}, {0.005f, "r:visible"},
    };
    ServiceFade::AddReceiver(&receiver);
    for (const auto& [alpha, told] : cases) {
        calls.clear();
        int done = 0;
        // The one second asked for is not waited out: without an overlay to animate, the callback
        // runs inside the call.
        EXPECT_FALSE(ServiceFade::FadeScreen(alpha, 1.0f, Count(done)).Valid());
        EXPECT_EQ(done, 1);
        const std::string expected = told;
        EXPECT_EQ(calls, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected}) << alpha;
    }
    EXPECT_FALSE(ServiceFade::HasAgent());
    EXPECT_TRUE(h.Logs().Contains("Prefab not found to path FadeScreen", Engine::LogLevel::Warning));
}

TEST_F(ServiceFadeTest, ReceiversMayLeaveWhileToldAndAThrowingOneIsLogged) {
    Receiver leaving;
    leaving.calls = &calls;
    leaving.name = "leaving";
    leaving.removeSelf = true;
    Receiver broken;
    broken.calls = &calls;
    broken.name = "broken";
    broken.throwing = true;
    ServiceFade::AddReceiver(&leaving);
    ServiceFade::AddReceiver(&broken);
    ServiceFade::AddReceiver(&receiver);
    ServiceFade::FadeScreen(1.0f, 0.0f, {});
    ServiceFade::FadeScreen(0.0f, 0.0f, {});
    // The receiver that left during "dark" is missing from "visible", and those after it were not
    // skipped. The exception from "broken" did not keep "r" from being told.
    EXPECT_EQ(calls, (std::vector<std::string>{"leaving:dark", "broken:dark", "r:dark", "broken:visible", "r:visible"}));
    EXPECT_TRUE(h.Logs().Contains("receiver broke"));
    EXPECT_EQ(ServiceFade::FindReceiver<Receiver>(), &broken);
    // Takes out both receivers of the type that are left, "broken" and "r", which also drops the
    // pointer to the local before it goes out of scope.
    ServiceFade::RemoveReceiver<Receiver>();
    EXPECT_EQ(ServiceFade::FindReceiver<Receiver>(), nullptr);
}

TEST_F(ServiceFadeTest, FadesRunInRealTimeAndTheLoadingIndicatorFollowsTheCalls) {
    // A scale of zero stops game time, so the fade can finish below only by counting real time.
    h.GetWorld().SetTimeScale(0.0f);
    int done = 0;
    ServiceFade::FadeScreen(1.0f, 0.5f, Count(done), Engine::Color{0.2f, 0.0f, 0.0f, 1.0f});
    h.StepSeconds(0.5f);
    EXPECT_EQ(done, 1);
    auto* background = Overlay()->GetComponent<Engine::Graphic>();
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->GetColor().r, 0.2f);

    Engine::GameObject* indicator = Overlay()->Child(0);
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->ActiveSelf());
    ServiceFade::ShowLoadingUI();
    EXPECT_TRUE(indicator->ActiveSelf());
    ServiceFade::HideLoadingUI();
    EXPECT_FALSE(indicator->ActiveSelf());
    // A clear colour asks for the template's own.
    ServiceFade::FadeScreen(1.0f, 0.0f, {});
    // The alpha was already 1, so this also shows that the colour is applied when there is nothing
    // to fade.
    EXPECT_LT(background->GetColor().r, 0.2f);
}
