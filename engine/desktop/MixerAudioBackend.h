#pragma once
// Real sound through SDL2_mixer behind the audio device's backend interface.
// Clips are synthesized once (ClipSynthesizer), converted to the device's
// format once per pitch, and played on mixer channels. Volume is the source's
// times the listener's; the listener's pause holds every voice that does not
// ignore it. Pitch is applied by resampling when a voice starts (a pitch
// change while playing takes effect at the next start or seek).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/IAudioBackend.h"
#include "engine/desktop/ClipSynthesizer.h"

struct Mix_Chunk;

namespace Engine {

class MixerAudioBackend : public IAudioBackend {
public:
    // Opens the audio output; null (with a logged warning) when there is none.
    [[nodiscard]] static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    void Start(VoiceId voice, const AudioClip& clip, float position, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void Seek(VoiceId voice, float position) override;
    void SetListener(float volume, bool paused) override;

private:
    struct Converted {
        std::vector<std::uint8_t> bytes;  // in the device's format
        float pitch = 1.0f;  // the pitch it was resampled for
    };
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;  // a view into a Converted buffer
        const Converted* sound = nullptr;
        VoiceParams params;
        bool paused = false;
    };

    MixerAudioBackend(int rate, std::uint16_t format, int channels);
    const Converted* Convert(const AudioClip& clip, float pitch);
    void Play(VoiceId id, Voice& v, float position);
    void Apply(const Voice& v) const;
    void Release(Voice& v);

    int rate_;
    std::uint16_t format_;
    int channels_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    ClipSynthesizer synth_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Converted>> converted_;
    std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace Engine
