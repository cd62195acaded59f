#pragma once
// Sets up the tween engine at load time and pauses every tween with the
// framework's pause. On resume only the tweens this pause stopped play again:
// one the game had paused before stays paused.

#include <cstddef>

namespace Brenk {

class TweenEngineInit {
public:
    // What the tween engine is set up with; the engine's TweenSystem is made by the
    // game with room for at least this many.
    struct Settings {
        bool recycleTweens = false;
        bool safeMode = true;
        bool verboseLogging = true;
        std::size_t tweenCapacity = 200;
        std::size_t sequenceCapacity = 10;
    };

    // The load-time initialiser: passes AwakeStatic, records the settings and follows PauseManager.
    static void InitDefault();
    static bool IsInitialised() { return initialised_; }
    static const Settings& Current() { return settings_; }

    // PauseManager's listener.
    static void OnPause(bool paused);

    static void ResetStatic();

private:
    static inline bool initialised_ = false;
    static inline bool pausedAll_ = false;
    static Settings settings_;
};

}  // namespace Brenk
