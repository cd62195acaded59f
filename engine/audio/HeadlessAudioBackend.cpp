/*
 * Tracks started voices in a list that start, stop and pause change, and ignores settings, seeks
 * and the listener.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>

namespace Engine {

void HeadlessAudioBackend::Start(VoiceId voice, const AudioClip&, float, const VoiceParams&) {
    // An earlier entry with this id goes first, so a restart leaves one entry, not paused.
    Stop(voice);
    voices_.push_back({voice, false});
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void HeadlessAudioBackend::SetPaused(VoiceId voice, bool paused) {
    for (Voice& v : voices_)
        if (v.id == voice) v.paused = paused;
}

void HeadlessAudioBackend::SetParams(VoiceId, const VoiceParams&) {}
void HeadlessAudioBackend::Seek(VoiceId, float) {}
void HeadlessAudioBackend::SetListener(float, bool) {}

}  // namespace Engine
