/*
 * Keeps volume, clamped to 0 to 1, and pause together, sending the backend both whenever either is
 * set.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/IAudioBackend.h"

namespace Engine {

void AudioListener::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_.SetListener(volume_, paused_);
}

void AudioListener::SetPaused(bool paused) {
    paused_ = paused;
    backend_.SetListener(volume_, paused_);
}

}  // namespace Engine
