// Counts heap allocations made by steady frames of a UI with 100 widgets while
// the pointer hovers, clicks and drags. Lives in its own executable because it
// replaces the global allocation functions.
#include <gtest/gtest.h>


#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawList.h"
#include "engine/testing/AllocationCounter.h"

using namespace Engine;
using namespace UiTest;

TEST(SteadyUiFrames, AllocateNothing) {
    UiScene s({.screenWidth = 800, .screenHeight = 600, .captureLogs = false});
    GameObject& canvas = s.AddCanvas("canvas");
    int clicks = 0;
    int toggles = 0;
    // 40 buttons with labels in rows, 10 toggles, 10 sliders, a scroll view of 20 items, a group.
    for (int row = 0; row < 4; ++row) {
        GameObject& r = s.AddBox("row", canvas, {0, static_cast<float>(row) * 60, 800, 50});
        r.AddComponent<HorizontalLayoutGroup>().SetSpacing(5);
        for (int i = 0; i < 10; ++i) {
            GameObject& b = s.AddBox("button", r, {0, 0, 70, 50});
            b.AddComponent<Button>().OnClick().Connect([&] { ++clicks; });
            s.world.CreateObject("label", &b).AddComponent<Text>().SetText("Press");
        }
    }
    for (int i = 0; i < 10; ++i) {
        GameObject& t = s.AddBox("toggle", canvas, {static_cast<float>(i) * 80, 300, 50, 50});
        t.AddComponent<Toggle>().OnValueChanged().Connect([&](bool) { ++toggles; });
        GameObject& sl = s.AddBox("slider", canvas, {static_cast<float>(i) * 80, 360, 70, 20});
        sl.AddComponent<Slider>();
    }
    GameObject& view = s.AddBox("view", canvas, {0, 400, 400, 100});
    view.AddComponent<RectMask>();
    view.AddComponent<CanvasGroup>().SetAlpha(0.9f);
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = s.AddBox("content", view, {0, 400, 1600, 100});
    scroll.SetContent(&content);
    for (int i = 0; i < 17; ++i) s.AddBox("item", content, {static_cast<float>(i) * 90, 410, 80, 80});

    UiDrawList draw;
    Input& in = s.world.GetInput();
    auto frame = [&](int i) {
        // Hover to a new place, press, hold still, release (a click), then a small drag.
        const int k = i / 6;
        const Vec2 at{static_cast<float>((k * 37) % 800), static_cast<float>((k * 53) % 520)};
        in.SetMousePosition(i % 6 == 4 ? at + Vec2{15, 3} : at);
        if (i % 6 == 0) in.PressMouse(0);
        if (i % 6 == 3) in.ReleaseMouse(0);
        if (i % 6 == 4) in.PressMouse(0);
        if (i % 6 == 5) in.ReleaseMouse(0);
        s.h.Step();
        draw.Collect(s.world);
    };
    for (int i = 0; i < 60; ++i) frame(i);  // warm up: starts, list growth
    const long before = Engine::Testing::AllocationCount();
    for (int i = 60; i < 240; ++i) frame(i);
    EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
    EXPECT_GT(clicks + toggles, 0);  // the pointer did reach widgets
    EXPECT_GE(draw.Items().size(), 100u);
}
