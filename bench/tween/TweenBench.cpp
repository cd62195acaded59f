// The cost of a frame of running tweens, per tween: plain moves, and sequences
// of two moves and a callback.
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

using namespace Engine;

namespace {

// Both benchmarks fill a world with looping tweens, run one world tick, and then time nothing but
// calls to TweenSystem::Update, so building the objects and tweens stays out of the result. Each
// reports the time per item through an inverted rate: measured time divided by the item count
// times the iterations. With 300 items and 1,000 iterations the time is divided by 300,000.
void BM_TweenFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    TweenSystem& tweens = TweenSystem::For(world);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& o = world.CreateObject("o");
        tweens.LocalMove(o, {100, 50, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
    }
    world.Tick(1.0f / 60.0f);
    for (auto _ : state) tweens.Update();
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenFrame)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_SequenceFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    TweenSystem& tweens = TweenSystem::For(world);
    const int count = static_cast<int>(state.range(0));
    int calls = 0;
    for (int i = 0; i < count; ++i) {
        auto& o = world.CreateObject("o");
        Sequence s = tweens.CreateSequence();
        // The two steps of 0.25 s put the callback at 0.5 s into each pass, so most updates move
        // or scale without calling it.
        s.Append(tweens.LocalMoveX(o, 100.0f, 0.25f))
            .Append(tweens.Scale(o, 1.2f, 0.25f))
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1);
    }
    world.Tick(1.0f / 60.0f);
    for (auto _ : state) tweens.Update();
    // Nothing else reads the counter; this use keeps the compiler from treating the callback's
    // increments as dead work.
    benchmark::DoNotOptimize(calls);
    state.counters["ns_per_sequence"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceFrame)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
