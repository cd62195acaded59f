/*
 * Drives four small shell components by hand and counts or measures what comes out. Each test
 * builds its own harness, so no world, log or time carries over. Pointer calls go straight to the
 * component's handlers, frames advance only through Step and StepSeconds, and the listeners count
 * in locals of the test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/shell/ButtonPulsation.h"
#include "game/shell/ScrollButton.h"
#include "game/shell/ScrollRectHandler.h"
#include "game/shell/StandardButtonView.h"

using namespace QuenbyKids::Molari::UI;

TEST(ScrollButton, DispatchesEveryFrameFromDownUntilUpOrExit) {
    Engine::Testing::Harness harness;
    auto& button = harness.GetWorld().CreateObject("Scroll").AddComponent<ScrollButton>();
    int pressed = 0;
    button.OnButtonPressed.AddListener([&] { ++pressed; });
    const Engine::PointerEventData pointer{};
    harness.Step();
    EXPECT_EQ(pressed, 0);

    button.OnPointerDown(pointer);
    // One signal per frame while held: three frames give three, so the press itself adds none.
    harness.Step(3);
    EXPECT_EQ(pressed, 3);
    button.OnPointerExit(pointer);
    harness.Step(2);
    EXPECT_EQ(pressed, 3);

    // A press after an exit starts the dispatch again. One frame brings the total to 4, and the
    // release comes before the next frame, which must then add nothing.
    button.OnPointerDown(pointer);
    harness.Step();
    button.OnPointerUp(pointer);
    harness.Step();
    EXPECT_EQ(pressed, 4);
}

TEST(ScrollRectHandler, TheEndOfADragIsAnnounced) {
    Engine::Testing::Harness harness;
    auto& handler = harness.GetWorld().CreateObject("Scroll").AddComponent<ScrollRectHandler>();
    int ended = 0;
    handler.EndDragSignal.AddListener([&] { ++ended; });
    handler.OnEndDrag(Engine::PointerEventData{});
    EXPECT_EQ(ended, 1);
}

TEST(StandardButtonView, EachClickOfItsButtonIsOneSignal) {
    Engine::Testing::Harness harness;
    auto& object = harness.GetWorld().CreateObject("Button");
    // The button goes on the object before the view, because the view looks for it while it is
    // being added: the bare object below gets its error without a single frame.
    auto& button = object.AddComponent<Engine::Button>();
    auto& view = object.AddComponent<Views::StandardButtonView>();
    int clicks = 0;
    view.OnButtonClick.AddListener([&] { ++clicks; });
    button.Press();
    button.Press();
    EXPECT_EQ(clicks, 2);

    // Without a button the view says so and stays quiet.
    harness.GetWorld().CreateObject("Bare").AddComponent<Views::StandardButtonView>();
    EXPECT_TRUE(harness.Logs().Contains("StandardButtonView: 'Bare' has no button", Engine::LogLevel::Error));
}

TEST(ButtonPulsation, PulsesAfterItsDelayAndStartsAgainWhenDone) {
    Engine::Testing::Harness harness;
    auto& object = harness.GetWorld().CreateObject("Play");
    object.AddComponent<ButtonPulsation>();
    auto scale = [&] { return object.GetTransform().LocalScale().x; };
    const float dt = 0.05f;
    harness.StepSeconds(1.4f, dt);
    EXPECT_FLOAT_EQ(scale(), 1.0f);  // still waiting
    harness.StepSeconds(0.6f, dt);   // about 0.5 s into the first pass: at the top
    EXPECT_NEAR(scale(), 1.2f, 0.03f);
    harness.StepSeconds(0.5f, dt);  // back down
    EXPECT_NEAR(scale(), 1.0f, 0.03f);
    harness.StepSeconds(1.0f, dt);  // the second up and down
    EXPECT_NEAR(scale(), 1.0f, 0.03f);
    harness.StepSeconds(1.0f, dt);  // the next round waits its delay first
    EXPECT_NEAR(scale(), 1.0f, 0.03f);
    // 5.5 s have now run: about 1.5 s of delay and 2 s for two pulses, then 1.5 s of new delay,
    // which leaves about 0.5 s of rise.
    harness.StepSeconds(1.0f, dt);
    EXPECT_GT(scale(), 1.05f);

    // Destroyed in the middle of a pulse. Five seconds are longer than a full round of about 3.5
    // s, so a step that still reached for the object would have shown up in the log.
    harness.GetWorld().Destroy(object);
    harness.StepSeconds(5.0f, dt);
    EXPECT_FALSE(harness.Logs().Contains("stale", Engine::LogLevel::Warning));
}
