// The window's frame loop on SDL's dummy video driver, whose software present
// returns at once: frames still keep to the display's rate, and a scene that
// does not change is drawn once while its frames go on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/DrawResources.h"
#include "engine/storage/Paths.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace Engine;

namespace {

TEST(DesktopWindow, KeepsToTheDisplayRateAndPresentsOnlyChanges) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& canvas = w.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    Image& image = w.CreateObject("image", &canvas).AddComponent<Image>();
    DrawResources resources(h.GetPaths().resources);
    DesktopWindow window(w, resources, {.width = 320, .height = 180});

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(window.Run(30), 30);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 29.0 / 60.0 - 0.01) << "30 frames at 60 a second (the first starts at once)";
    EXPECT_EQ(w.GetTime().frameCount, 30u);
    // The first frames, while the canvas lays out against the window's size; then none.
    const int settled = window.PresentedFrames();
    EXPECT_GE(settled, 1);
    EXPECT_LE(settled, 3);

    window.Run(5);
    EXPECT_EQ(window.PresentedFrames(), settled);
    image.SetColor({1, 0, 0, 1});
    window.Run(5);
    EXPECT_EQ(window.PresentedFrames(), settled + 1);
}

}  // namespace
