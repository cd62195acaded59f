// Frames of the shipped treatment scene, headless, with the generated patient of a start in
// "test": "idle" with nothing touched, "touch" with a finger wiggling over the room (the
// engine's pointer routing of a moving touch, no tool), and "cure" with a tool taken from the
// panel by a drag, held on one of its diseases while the hold cure runs, the finger wiggling
// within the place, with (scrub_swipe:1) or without the treatment's scrub and swipe handlers
// polling the game-wide detectors each frame; its median, 99th percentile and worst frame are
// reported beside the mean. Frames last a microsecond of game time, so the cure never ends.
// The difference of "cure" and "touch" is the game's own work of the drag and the cure.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/AllocsPerFrame.h"
#include "bench/common/FrameTimes.h"
#include "tests/game/treatment/CureRoom.h"

namespace {

constexpr float kTinyFrame = 1e-6f;

using Room = TreatmentTests::CureRoom;

void BM_TreatmentFrameIdle(benchmark::State& state) {
    Room room;
    if (!room.Open()) {
        state.SkipWithError("the cure step did not open");
        return;
    }
    for (int i = 0; i < 64; ++i) room.harness.Step(1, kTinyFrame);
    Engine::Bench::TimeFramesCountingAllocations(state, [&] { room.harness.Step(1, kTinyFrame); });
}
BENCHMARK(BM_TreatmentFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_TreatmentFrameTouch(benchmark::State& state) {
    Room room;
    if (!room.Open()) {
        state.SkipWithError("the cure step did not open");
        return;
    }
    room.Touch({640.0f, 640.0f});  // over the room, above the lips
    for (int i = 0; i < 64; ++i) room.Wiggle(kTinyFrame);
    Engine::Bench::TimeFramesCountingAllocations(state, [&] { room.Wiggle(kTinyFrame); });
}
BENCHMARK(BM_TreatmentFrameTouch)->Unit(benchmark::kMicrosecond);

void BM_TreatmentFrameCure(benchmark::State& state) {
    const std::unique_ptr<Room> made = TreatmentTests::RoomWithAHoldCure(kTinyFrame, state.range(0) != 0);
    if (made == nullptr) {
        state.SkipWithError("no hold cure runs");
        return;
    }
    Room& room = *made;
    Engine::Bench::FrameTimes times;
    for (auto _ : state) times.Time(state, [&] { room.Wiggle(kTinyFrame); });
    times.Report(state);
    state.counters["cure_running"] = room.CureRuns() ? 1.0 : 0.0;
}
BENCHMARK(BM_TreatmentFrameCure)->ArgName("scrub_swipe")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
