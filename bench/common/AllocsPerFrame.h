#pragma once
// Times `frame` once per benchmark iteration and reports the heap allocations an
// iteration makes as the counter `allocs_per_frame`. The program must link
// `engine_allocation_counter`, or the count stays zero.
#include <benchmark/benchmark.h>

#include "engine/testing/AllocationCounter.h"

namespace Engine::Bench {

template <class Frame>
void TimeFramesCountingAllocations(benchmark::State& state, Frame&& frame) {
    const long before = Engine::Testing::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(Engine::Testing::AllocationCount() - before) / static_cast<double>(state.iterations());
}

}  // namespace Engine::Bench
