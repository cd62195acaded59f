// The cost of drawing the demo scene at 1280 x 720 with the software renderer:
// a whole frame (Tick and draw) and the draw alone, with the heap allocations
// each steady frame makes: none for drawing; the demo's once-a-second log line
// is the only allocation of a whole frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <optional>

#include "app/DemoScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/desktop/DrawResources.h"
#include "engine/desktop/FrameRenderer.h"
#include "engine/desktop/Painter.h"
#include "engine/testing/AllocationCounter.h"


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
    AudioDevice audio{world};
    DrawResources resources{ENGINE_DEFAULT_RESOURCES_DIR};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = nullptr;
    std::optional<Painter> painter;
    FrameRenderer frame;
};

void BM_DemoFrame720Software(benchmark::State& state) {
    DemoAt720 demo;
    const long before = Engine::Testing::AllocationCount();
    for (auto _ : state) demo.Frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(Engine::Testing::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DemoFrame720Software)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DemoDrawOnly720Software(benchmark::State& state) {
    DemoAt720 demo;
    const long before = Engine::Testing::AllocationCount();
    for (auto _ : state) demo.frame.Draw(demo.world, *demo.painter);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(Engine::Testing::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DemoDrawOnly720Software)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
