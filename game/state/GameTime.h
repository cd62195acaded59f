#pragma once
// Smoothed time of one frame, in seconds. All zero before the first frame.

namespace Quenby::Core {

struct GameTime {
    double DeltaTime = 0.0;          // game time: follows the engine's time scale
    double UnscaledDeltaTime = 0.0;  // real time
    double TotalTime = 0.0;          // sum of smoothed game-time deltas
    double UnscaledTotalTime = 0.0;  // sum of smoothed real-time deltas
};

}  // namespace Quenby::Core
