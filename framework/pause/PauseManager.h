#pragma once
// The framework's global pause: game time stops (time scale 0), the audio
// listener pauses and OnPause tells its listeners. A pause set with save_state
// (a button, code) holds across the app going to the background and back; a
// pause the background caused ends when the app returns. While a fullscreen ad
// is on screen the background changes nothing (the ad pauses the app itself).
// While paused, the time scale is put back to 0 at every fixed step, so
// whatever raises it meanwhile is undone. Main thread only.

#include "framework/services/SafeEvent.h"

namespace Brenk {

class PauseManager {
public:
    static bool IsPaused() { return paused_; }
    // The user's (or code's) pause: SetPause(pause, true).
    static void SetPause(bool pause) { SetPause(pause, true); }
    // Nothing when already in that state (save_state then has no effect).
    static void SetPause(bool pause, bool save_state);
    static void TogglePause() { SetPause(!IsPaused()); }
    // Whether the current pause was the user's (or code's).
    static bool IsGamePaused() { return game_paused_; }

    // Listen-only; raised after the time scale and the listener have changed.
    static SafeEventSink<bool>& OnPause() { return pauseEvent_; }

    // The load-time initialiser: passes AwakeStatic, then follows the application's pause.
    static void StaticAwake();
    // The application went to the background (true) or came back.
    static void OnApplicationPause(bool pause);

    static void ResetStatic();

private:
    static void ApplyToWorld(bool pause);
    static void StartTimeScaleGuard();

    static inline bool paused_ = false;
    static inline bool game_paused_ = false;
    static inline bool subscribed_ = false;
    static inline SafeEvent<bool> pauseEvent_;
};

}  // namespace Brenk
