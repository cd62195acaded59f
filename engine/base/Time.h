#pragma once
// Clock of one World, advanced by World::Tick. Scaled time stops at time scale 0;
// unscaled (real) time always goes on.

#include <cstdint>

namespace Engine {

struct Time {
    double time = 0.0;                 // scaled seconds since start
    double unscaledTime = 0.0;         // real seconds since start
    double realtimeSinceStartup = 0.0; // real seconds, also advanced outside frames by the backend
    float deltaTime = 0.0f;            // scaled delta of the current frame (fixed delta inside fixed steps)
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    float maximumDeltaTime = 1.0f / 3.0f; // a longer frame is cut to this for scaled time
    std::uint64_t frameCount = 0;      // frames started so far; the current frame's number during a Tick
    std::uint64_t fixedStepCount = 0;
    bool inFixedTimeStep = false;
};

}  // namespace Engine
