#pragma once
// The backend of headless runs: no output, only a record of which voices would
// sound, so tools and tests can see what plays.

#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace Engine {

class HeadlessAudioBackend : public IAudioBackend {
public:
    void Start(VoiceId voice, const AudioClip& clip, float position, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void Seek(VoiceId voice, float position) override;
    void SetListener(float volume, bool paused) override;

    // Voices started and not stopped, paused ones included.
    std::size_t VoiceCount() const { return voices_.size(); }

private:
    struct Voice {
        VoiceId id;
        bool paused;
    };
    std::vector<Voice> voices_;
};

}  // namespace Engine
