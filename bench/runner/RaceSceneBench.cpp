// Frames of the shipped "runner" scene, headless, from the moment the race reaches full
// speed: the road, the vehicle, the obstacles, pits and gifts the seeded road brings, the
// HUD (progress bar, gift counter, lane buttons, plates panel) and a child playing it
// (steering towards gifts, closing pits with the right plate). Each benchmark run is one
// race of 1300 frames (one pit at least); the median frame, the 99th percentile and the worst frame (a spawn
// or a pit) are reported beside the mean, with the frames' allocations.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/common/FrameTimes.h"
#include "tests/game/runner/RaceScene.h"

namespace {

void BM_RaceSceneFrame(benchmark::State& state) {
    RunnerTests::RaceScene race;
    if (!race.StartAtFullSpeed()) {
        state.SkipWithError("the race did not reach full speed");
        return;
    }
    Engine::Bench::FrameTimes times;
    double objects = 0.0;
    for (auto _ : state) {
        if (!race.Model()->IsPlaying()) {
            state.SkipWithError("the race ended before the frames were timed");
            break;
        }
        race.Steer();
        times.Time(state, [&] { race.harness.Step(); });
        objects += static_cast<double>(race.Model()->OnRoadObjects().size());
    }
    times.Report(state);
    state.counters["objects_on_road"] = objects / static_cast<double>(state.iterations());
    state.counters["pits_closed"] = race.pitsClosed;
    state.counters["lane_changes"] = race.laneChanges;
}
BENCHMARK(BM_RaceSceneFrame)
    ->UseManualTime()
    ->Iterations(1300)
    ->Repetitions(5)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMicrosecond);

}  // namespace
