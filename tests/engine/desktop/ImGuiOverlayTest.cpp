// The developer overlay drawn with Dear ImGui over the window's frame, on
// SDL's dummy video driver: while a drawer is joined every frame is drawn and
// shows its widgets; once it leaves, steady frames are not drawn again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/core/SystemTable.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/DrawResources.h"
#include "engine/desktop/ImGuiOverlay.h"
#include "engine/devtools/ImmediateGuiHost.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

struct ButtonDrawer final : IImmediateGuiDrawer {
    void OnGUI(IImmediateGui& gui) override {
        ++repaints;
        gui.SetFontSize(20);
        gui.Button({20.0f, 20.0f, 120.0f, 60.0f}, "Hide");
        gui.Label({20.0f, 100.0f, 200.0f, 30.0f}, "<b>Scale x1</b>");
    }
    int repaints = 0;
};

Uint32 PixelAt(SDL_Renderer* renderer, int x, int y) {
    SDL_Rect r{x, y, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
}

TEST(ImGuiOverlay, DrawsEveryFrameWhileADrawerIsJoined) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Testing::Harness h;
    World& w = h.GetWorld();
    DrawResources resources(h.GetPaths().resources);
    DesktopWindow window(w, resources, {.width = 320, .height = 180, .softwareRenderer = true});
    ImGuiOverlay overlay(w, window.Window(), window.SdlRenderer());
    window.SetOverlay(&overlay);
    window.Run(3);
    const int settled = window.PresentedFrames();

    ButtonDrawer drawer;
    auto& host = w.Systems().Get<ImmediateGuiHost>();
    host.Add(drawer);
    EXPECT_TRUE(overlay.Active());
    window.Run(4);
    EXPECT_EQ(drawer.repaints, 4);
    EXPECT_EQ(window.PresentedFrames(), settled + 4);
    // The button's face is drawn over the background; far from it the background shows.
    EXPECT_NE(PixelAt(window.SdlRenderer(), 60, 50), PixelAt(window.SdlRenderer(), 300, 170));

    host.Remove(drawer);
    window.Run(1);  // the frame without the overlay
    const int after = window.PresentedFrames();
    window.Run(3);
    EXPECT_EQ(window.PresentedFrames(), after);
    EXPECT_EQ(drawer.repaints, 4);
    window.SetOverlay(nullptr);
}

TEST(ImGuiOverlay, LabelsDropRichTextTags) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"<b>Scale x2.5</b>", "Scale x2.5"}, Case{"<color=red> FPS: 14</color>", " FPS: 14"},
                          Case{"a < b and c > d", "a < b and c > d"}, Case{"<size=20>big</size> <i>it</i>", "big it"}}) {
        EXPECT_EQ(ImGuiOverlay::PlainText(c.in), c.out) << c.in;
    }
}

}  // namespace
