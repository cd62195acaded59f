#pragma once
// Smooths noisy frame times: the mean of the middle eleven of the last fifteen
// samples, so up to two hitches (or two zero frames) at either end change nothing.

#include <array>

namespace Quenby::Core {

class TimeSmoother {
public:
    static constexpr int SAMPLES_COUNT = 15;
    static constexpr int IGNORE_BORDER_CASES = 2;
    static constexpr double DEFAULT_DELTA_TIME = 0.016666666666666666;

    TimeSmoother() { Reset(); }

    // Every sample back to one sixtieth of a second; TotalTime is kept.
    void Reset();
    void Update(float deltaTime);

    double TotalTime = 0.0;
    double DeltaTime = DEFAULT_DELTA_TIME;

private:
    std::array<double, SAMPLES_COUNT> _samples{};
    std::array<double, SAMPLES_COUNT> _sortedSamples{};
    int _cursor = 0;
};

}  // namespace Quenby::Core
