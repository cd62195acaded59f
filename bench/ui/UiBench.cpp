// Benchmarks of the UI: a frame with 100 widgets in the hierarchy while the
// pointer moves and clicks (routing, raycasts, layout), and one raycast; the
// same two on the shipped UI demo scene, whose tree is deeper.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "bench/common/AllocsPerFrame.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/content/Content.h"
#include "engine/core/WorldOptions.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"

using namespace Engine;

namespace {

// Raycasts at one point after a first frame has laid the tree out.
void TimeRaycasts(benchmark::State& state, World& world, EventSystem& events, Vec2 point) {
    world.Tick(1.0f / 60.0f);
    std::vector<RaycastResult> hits;
    hits.reserve(16);
    for (auto _ : state) {
        events.RaycastAll(point, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}

// 10 rows of 5 buttons with labels (100 widgets), a row layout each, on one canvas.
struct UiWorld {
    World world;
    EventSystem* events;
    explicit UiWorld() {
        events = &world.CreateObject("EventSystem").AddComponent<EventSystem>();
        GameObject& canvas = world.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<GraphicRaycaster>();
        for (int r = 0; r < 10; ++r) {
            GameObject& row = world.CreateObject("row", &canvas);
            row.GetTransform().SetAnchors({0, 0}, {1, 0});
            row.GetTransform().SetPivot({0, 0});
            row.GetTransform().SetSizeDelta({0, 60});
            row.GetTransform().SetAnchoredPosition({0, static_cast<float>(r) * 70});
            row.AddComponent<HorizontalLayoutGroup>().SetSpacing(10);
            for (int i = 0; i < 5; ++i) {
                GameObject& b = world.CreateObject("button", &row);
                b.GetTransform().SetSizeDelta({200, 60});
                b.AddComponent<Image>();
                if (i % 2 == 0) b.AddComponent<Button>(); else b.AddComponent<Toggle>();
                world.CreateObject("label", &b).AddComponent<Text>().SetText("Label");
            }
        }
    }
};

void BM_UiFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    UiWorld ui;
    Input& in = ui.world.GetInput();
    int i = 0;
    auto frame = [&] {
        in.SetMousePosition({static_cast<float>((i * 37) % 1280), static_cast<float>((i * 53) % 700)});
        if (i % 4 == 0) in.PressMouse(0);
        if (i % 4 == 2) in.ReleaseMouse(0);
        ui.world.Tick(1.0f / 60.0f);
        ++i;
    };
    for (int w = 0; w < 60; ++w) frame();
    Bench::TimeFramesCountingAllocations(state, frame);
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    UiWorld ui;
    TimeRaycasts(state, ui.world, *ui.events, {300, 100});
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

// The UI demo scene built from its file, its panel faded in.
struct DemoWorld {
    World world;
    ComponentRegistry components;
    RecordRegistry records;
    Content content;
    EventSystem* events = nullptr;
    static WorldOptions Options() {
        WorldOptions o;
        o.paths.resources = ENGINE_DEFAULT_RESOURCES_DIR;
        return o;
    }
    DemoWorld() : world(Options()), content(world, (RegisterUiComponents(components), components), records) {
        world.Scenes().SetActiveScene(world.Scenes().CreateScene("UiDemo"));
        const auto scene = content.Load<SceneData>("Scenes/UiDemo");
        if (scene == nullptr || !content.BuildScene(*scene)) throw std::runtime_error("the UI demo scene did not build");
        world.FindObject("Canvas/Panel")->GetComponent<CanvasGroup>()->SetAlpha(1.0f);
        events = EventSystem::Find(world);
    }
};

void BM_DemoFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    DemoWorld demo;
    Input& in = demo.world.GetInput();
    int i = 0;
    // Hovers over the panel's widgets without pressing (a press would drag the scroll view away).
    auto frame = [&] {
        in.SetMousePosition({static_cast<float>(100 + (i * 37) % 1000), static_cast<float>(100 + (i * 53) % 500)});
        demo.world.Tick(1.0f / 60.0f);
        ++i;
    };
    for (int w = 0; w < 60; ++w) frame();
    Bench::TimeFramesCountingAllocations(state, frame);
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMicrosecond);

void BM_DemoRaycastAll(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    DemoWorld demo;
    TimeRaycasts(state, demo.world, *demo.events, {640, 360});
}
BENCHMARK(BM_DemoRaycastAll)->Unit(benchmark::kMicrosecond);

}  // namespace
