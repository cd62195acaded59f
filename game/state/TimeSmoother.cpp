/*
 * Keeps recent frame times in a ring and, on each update, publishes the mean of a sorted copy with
 * its ends cut off.
 */
#include "game/state/TimeSmoother.h"

#include <algorithm>

namespace Quenby::Core {

void TimeSmoother::Reset() {
    _samples.fill(DEFAULT_DELTA_TIME);
    _sortedSamples.fill(DEFAULT_DELTA_TIME);
    DeltaTime = DEFAULT_DELTA_TIME;
    _cursor = 0;
}

void TimeSmoother::Update(float deltaTime) {
    _samples[static_cast<std::size_t>(_cursor)] = static_cast<double>(deltaTime);
    _cursor = (_cursor + 1) % SAMPLES_COUNT;
    // Sorting a copy leaves the ring in arrival order, so the cursor goes on overwriting the
    // oldest sample.
    _sortedSamples = _samples;
    std::sort(_sortedSamples.begin(), _sortedSamples.end());
    double sum = 0.0;
    for (int i = IGNORE_BORDER_CASES; i < SAMPLES_COUNT - IGNORE_BORDER_CASES; ++i)
        sum += _sortedSamples[static_cast<std::size_t>(i)];
    const double mean = sum / static_cast<double>(SAMPLES_COUNT - 2 * IGNORE_BORDER_CASES);
    TotalTime += mean;
    DeltaTime = mean;
}

}  // namespace Quenby::Core
