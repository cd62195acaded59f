#pragma once
// Times frames one by one, so a benchmark can show its worst frame beside the median
// (a mean hides the frame that made something). Each frame's wall time also goes to the
// library as the iteration's time: register the benchmark with `UseManualTime()`, so
// whatever a benchmark does between frames (the player's look-ups) stays out.
// On a shared machine the worst wall time is often the scheduler's; the worst thread
// CPU time beside it says whether the frame itself was slow.
// Also counts the frames' heap allocations when the program links
// `engine_allocation_counter`.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "engine/testing/AllocationCounter.h"

namespace Engine::Bench {

class FrameTimes {
public:
    explicit FrameTimes(std::size_t frames = 1 << 16) {
        seconds_.reserve(frames);
        cpuSeconds_.reserve(frames);
    }

    template <class Frame>
    void Time(benchmark::State& state, Frame&& frame) {
        const long before = Engine::Testing::AllocationCount();
        const double cpuStart = ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        frame();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = ThreadSeconds() - cpuStart;
        allocations_ += Engine::Testing::AllocationCount() - before;
        ++frames_;
        state.SetIterationTime(took);
        if (seconds_.size() < seconds_.capacity()) {
            seconds_.push_back(took);
            cpuSeconds_.push_back(cpu);
        }
    }

    // Counters median_us, p99_us, worst_us (wall), worst_cpu_us and allocs_per_frame of the
    // frames timed so far.
    void Report(benchmark::State& state) {
        if (seconds_.empty()) return;
        std::vector<double> sorted = seconds_;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&](double fraction) {
            return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())))] * 1e6;
        };
        state.counters["median_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["worst_us"] = sorted.back() * 1e6;
        state.counters["worst_cpu_us"] = *std::max_element(cpuSeconds_.begin(), cpuSeconds_.end()) * 1e6;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations_) / static_cast<double>(frames_);
    }

private:
    static double ThreadSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    std::vector<double> seconds_;
    std::vector<double> cpuSeconds_;
    long allocations_ = 0;
    long frames_ = 0;
};

}  // namespace Engine::Bench
