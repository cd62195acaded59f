// The cost of drawing the demo scene at 1280 x 720 with the software renderer:
// a whole frame (Tick and draw) and the draw alone, with the heap allocations
// each steady frame makes: none for drawing; the demo's once-a-second log line
// is the only allocation of a whole frame. And a frame of a UI that does not
// change (an idle menu), drawn every frame and drawn only on change; and the menu
// under a magnifier (a second camera's view) that sweeps across it every frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <optional>

#include "app/DemoScene.h"
#include "bench/common/AllocsPerFrame.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/desktop/DrawResources.h"
#include "engine/desktop/FrameRenderer.h"
#include "engine/desktop/Painter.h"
#include "engine/physics/Camera.h"
#include "engine/physics/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"


using namespace Engine;

namespace {

struct DemoAt720 {
    DemoAt720() {
        Log::SetConsoleEnabled(false);
        App::RegisterDemoScene(world);
        world.Scenes().LoadScene("demo");
        renderer = SDL_CreateSoftwareRenderer(target);
        painter.emplace(renderer, resources.Sprites(), resources.Texts());
        for (int i = 0; i < 30; ++i) Frame();  // warm up: rasters, textures, list growth
    }
    ~DemoAt720() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        Log::SetConsoleEnabled(true);
    }
    void Frame() {
        world.Tick(1.0f / 60.0f);
        frame.Draw(world, *painter);
    }

    World world;  // 1280 x 720
    AudioDevice& audio = AudioDevice::Install(world);
    DrawResources resources{ENGINE_DEFAULT_RESOURCES_DIR};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = nullptr;
    std::optional<Painter> painter;
    FrameRenderer frame;
};

void BM_DemoFrame720Software(benchmark::State& state) {
    DemoAt720 demo;
    Bench::TimeFramesCountingAllocations(state, [&] { demo.Frame(); });
}
BENCHMARK(BM_DemoFrame720Software)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DemoDrawOnly720Software(benchmark::State& state) {
    DemoAt720 demo;
    Bench::TimeFramesCountingAllocations(state, [&] { demo.frame.Draw(demo.world, *demo.painter); });
}
BENCHMARK(BM_DemoDrawOnly720Software)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A menu at rest: a scaled canvas, a panel, a row of 12 buttons (image and label) laid out
// by a layout group, and a title.
struct IdleMenuAt720 {
    IdleMenuAt720() {
        Log::SetConsoleEnabled(false);
        auto ring = std::make_shared<Sprite>();
        ring->shape = ShapeKind::Ring;
        auto& canvas = world.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        auto& panel = world.CreateObject("panel", &canvas);
        panel.GetTransform().SetSizeDelta({1100, 500});
        panel.AddComponent<Image>().SetColor({1, 1, 1, 0.8f});
        auto& row = world.CreateObject("row", &panel);
        row.GetTransform().SetSizeDelta({1000, 120});
        row.AddComponent<HorizontalLayoutGroup>();
        for (int i = 0; i < 12; ++i) {
            auto& button = world.CreateObject("button", &row);
            button.AddComponent<Image>().SetSprite(ring);
            auto& label = world.CreateObject("label", &button);
            label.AddComponent<Text>().SetText("Item " + std::to_string(i));
        }
        world.CreateObject("title", &panel).AddComponent<Text>().SetText("Menu");
        renderer = SDL_CreateSoftwareRenderer(target);
        painter.emplace(renderer, resources.Sprites(), resources.Texts());
        for (int i = 0; i < 10; ++i) Frame(true);
    }
    ~IdleMenuAt720() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        Log::SetConsoleEnabled(true);
    }
    // True when it drew.
    bool Frame(bool always) {
        world.Tick(1.0f / 60.0f);
        if (!always) return frame.DrawIfChanged(world, *painter);
        frame.Draw(world, *painter);
        return true;
    }

    World world;  // 1280 x 720
    DrawResources resources{ENGINE_DEFAULT_RESOURCES_DIR};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = nullptr;
    std::optional<Painter> painter;
    FrameRenderer frame;
};

void IdleMenuFrames(benchmark::State& state, bool always) {
    IdleMenuAt720 menu;
    long draws = 0;
    for (auto _ : state) draws += menu.Frame(always) ? 1 : 0;
    state.counters["draws_per_frame"] = benchmark::Counter(static_cast<double>(draws) / static_cast<double>(state.iterations()));
}

void BM_IdleMenuFrameDrawnEveryFrame(benchmark::State& state) { IdleMenuFrames(state, true); }
BENCHMARK(BM_IdleMenuFrameDrawnEveryFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_IdleMenuFrameDrawnOnChange(benchmark::State& state) { IdleMenuFrames(state, false); }
BENCHMARK(BM_IdleMenuFrameDrawnOnChange)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The idle menu under a magnifier: a camera of a fifth of the main one's size in a 256-pixel
// square, framed by a line, moved to another point each frame (every frame is drawn).
void BM_MenuUnderAMovingGlass720Software(benchmark::State& state) {
    IdleMenuAt720 menu;
    World& w = menu.world;
    auto& main = w.CreateObject("main");
    main.SetTag(Camera::kMainCameraTag);
    main.AddComponent<Camera>();
    auto& glassObject = w.CreateObject("glass");
    Camera& glass = glassObject.AddComponent<Camera>();
    glass.SetOrthographicSize(1.0f);
    auto& rim = w.CreateObject("rim", &glassObject);
    LineRenderer& line = rim.AddComponent<LineRenderer>();
    const Vec3 square[] = {{-2, -2, -1}, {-2, 2, -1}, {2, 2, -1}, {2, -2, -1}, {-2, -2, -1}};
    line.SetPositions(square);
    line.SetUseWorldSpace(false);
    line.SetWidths(0.2f, 0.2f);
    line.SetColors(Color::Black(), Color::Black());
    int step = 0;
    auto frame = [&] {
        const float x = static_cast<float>(step++ % 600);
        glass.SetPixelRect({100.0f + x, 232, 256, 256});
        glassObject.GetTransform().SetPosition({(x - 412.0f) / 72.0f, 0, 0});
        menu.Frame(false);
    };
    for (int i = 0; i < 10; ++i) frame();
    Bench::TimeFramesCountingAllocations(state, frame);
}
BENCHMARK(BM_MenuUnderAMovingGlass720Software)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
