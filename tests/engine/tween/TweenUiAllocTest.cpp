// Counts heap allocations of frames where 300 tweens drive 100 UI widgets while
// the pointer moves and clicks. Own executable: it replaces the global allocation functions.
#include <gtest/gtest.h>


#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiFades.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/testing/AllocationCounter.h"

using namespace Engine;

TEST(TweenUiFrames, ThreeHundredTweensOnAHundredWidgetsAllocateNothing) {
    Testing::Harness h({.screenWidth = 800, .screenHeight = 600, .captureLogs = false});
    World& w = h.GetWorld();
    TweenSystem& tweens = TweenSystem::For(w);
    w.CreateObject("EventSystem").AddComponent<EventSystem>();
    GameObject& canvas = w.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<GraphicRaycaster>();
    auto& group = canvas.AddComponent<CanvasGroup>();
    int clicks = 0;
    for (int i = 0; i < 50; ++i) {
        GameObject& b = w.CreateObject("button", &canvas);
        b.GetTransform().SetAnchors({0, 0}, {0, 0});
        b.GetTransform().SetSizeDelta({60, 40});
        b.GetTransform().SetAnchoredPosition({static_cast<float>(i % 10) * 80 + 40, static_cast<float>(i / 10) * 100 + 40});
        auto& image = b.AddComponent<Image>();
        b.AddComponent<Button>().OnClick().Connect([&clicks] { ++clicks; });
        auto& label = w.CreateObject("label", &b).AddComponent<Text>();
        label.SetText("Go");
        // Six tweens per button: 300 in all.
        Fade(tweens, image, 0.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
        Fade(tweens, label, 0.0f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
        tweens.Scale(b, 1.1f, 0.3f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
        tweens.LocalRotate(label.GetGameObject(), 10.0f, 0.4f).SetLoops(-1, LoopType::Yoyo);
        tweens.AnchoredMoveY(label.GetGameObject(), 5.0f, 0.6f).SetLoops(-1, LoopType::Yoyo);
        Sequence s = tweens.CreateSequence();
        s.Append(tweens.DelayedCall(0.25f, [] {})).AppendCallback([] {}).SetLoops(-1);
    }
    Fade(tweens, group, 0.9f, 1.0f).Kill();  // made and killed: its slot is reused below
    h.Step(30);
    ASSERT_EQ(tweens.ActiveCount(), 300u);
    Input& in = w.GetInput();
    const long before = Engine::Testing::AllocationCount();
    for (int i = 0; i < 180; ++i) {
        const int k = i / 4;  // still for a press and release: a click where a button is
        in.SetMousePosition({static_cast<float>((k * 37) % 800), static_cast<float>((k * 53) % 500)});
        if (i % 4 == 0) in.PressMouse(0);
        if (i % 4 == 2) in.ReleaseMouse(0);
        w.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
    EXPECT_EQ(tweens.ActiveCount(), 300u);
    EXPECT_GT(clicks, 0);  // the pointer did reach the tweened buttons
}
