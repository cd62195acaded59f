#pragma once
// What makes sound: the headless backend makes none; the desktop backend mixes
// real output. Sources keep the play position on the engine's clock and tell
// the backend what they do, so both backends report the same times.

#include <cstdint>

#include "engine/content/AudioClip.h"

namespace Engine {

using VoiceId = std::uint32_t;

// A source's settings as the backend needs them.
struct VoiceParams {
    float volume = 1.0f;  // the source's own volume, 0..1 (mute already applied: 0)
    float pitch = 1.0f;
    bool loop = false;
    bool ignoreListenerPause = false;
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // A voice starts `clip` at `position` seconds into it. The clip outlives the voice.
    virtual void Start(VoiceId voice, const AudioClip& clip, float position, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    // The position was moved by the game (a seek); loops wrap inside the backend.
    virtual void Seek(VoiceId voice, float position) = 0;
    // Master volume and pause of the listener.
    virtual void SetListener(float volume, bool paused) = 0;
};

}  // namespace Engine
