// Easing curves from data, getter/setter tweens, and the UI fades.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiFades.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace Engine;

namespace {

// A quarter second is exact in binary, so four frames add up to 1 s without rounding.
constexpr float kFrame = 0.25f;

TEST(EaseCurves, HermiteBetweenKeysFlatOutside) {
    // A key holds its time, its value and two slopes. With slopes of 1 this curve is the identity
    // between 0 and 1, and it holds its end values outside that range.
    const EaseCurve straight{{{0, 0, 1, 1}, {1, 1, 1, 1}}};
    // Flat slopes at each key: the curve rises to 1 at 0.5 and falls back. At 0.25 it is halfway
    // through the first span, where the Hermite form gives 0.5.
    const EaseCurve pulse{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
    struct Case {
        const EaseCurve* curve;
        float t;
        float value;
    };
    const Case cases[] = {
        {&straight, 0.25f, 0.25f}, {&straight, 0.5f, 0.5f}, {&straight, -1.0f, 0.0f}, {&straight, 2.0f, 1.0f},
        {&pulse, 0.5f, 1.0f},      {&pulse, 0.25f, 0.5f},   {&pulse, 0.75f, 0.5f},    {&pulse, 1.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.value, 1e-5f) << c.t;
    // A curve without keys returns its input unchanged.
    EXPECT_EQ(EaseCurve{}.Evaluate(0.3f), 0.3f);
}

TEST(EaseCurves, PulseLoopsRestartFromTheStartScale) {
    Testing::Harness h;
    TweenSystem& tweens = TweenSystem::For(h.GetWorld());
    auto& button = h.GetWorld().CreateObject("skip");
    const EaseCurve pulse{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
    int done = 0;
    // The pulse peaks halfway, so the target scale 1.1 is reached at 0.5 s. It ends at 0, so the
    // finished tween rests at the start scale and not at its target.
    tweens.Scale(button, 1.1f, 1.0f).SetEase(pulse).SetLoops(4).OnComplete([&] { ++done; });
    h.Step(2, kFrame);
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 1.1f, 1e-5f);
    h.Step(14, kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 1.0f, 1e-5f);  // back to the start after 4 s
}

TEST(GetterSetterTweens, ReadTheStartWhenStartingAndBelongToTheirOwner) {
    Testing::Harness h;
    TweenSystem& tweens = TweenSystem::For(h.GetWorld());
    auto& o = h.GetWorld().CreateObject("o");
    auto& group = o.AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    Tween fade = Fade(tweens, group, 0.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
    group.SetAlpha(1.0f);  // changed before the tween starts: the fade starts from here
    // The first frame uses up the delay, the other two play half of the fade: 1.0 to 0.5. A start
    // value read at creation would give 0.25.
    h.Step(3, kFrame);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_TRUE(tweens.IsTweening(group));
    // Killing with completion jumps to the end value and returns the number of tweens killed.
    EXPECT_EQ(tweens.KillTweensOf(group, true), 1);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(fade.IsActive());
}

TEST(GetterSetterTweens, ImageFadeKeepsItsColourAndStopsWithTheWidget) {
    Testing::Harness h;
    TweenSystem& tweens = TweenSystem::For(h.GetWorld());
    auto& o = h.GetWorld().CreateObject("photo");
    auto& image = o.AddComponent<Image>();
    image.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    Fade(tweens, image, 0.0f, 1.0f).SetEase(Ease::Linear);
    h.Step(2, kFrame);
    EXPECT_EQ(image.GetColor(), (Color{1.0f, 0.5f, 0.25f, 0.5f}));
    // Destroys only the component, not its object; that alone must end the fade.
    h.GetWorld().DestroyImmediate(image);
    h.Step(2, kFrame);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
