#pragma once
// A sound source on an object: one clip, its volume, pitch, loop and mute, and
// play, stop, pause. The play position runs on the World's clock in real time
// (time scale does not touch it) at `pitch` clip seconds per second, so a clip
// plays for length / pitch seconds; a looping one until stopped.
//
// States: stopped (position 0) -> Play -> playing -> end of clip or Stop -> stopped.
// Pause keeps the position and reports not playing; UnPause goes on. The
// listener's pause holds the position of sources that don't ignore it, but they
// still report playing. Disabling or destroying the component stops it.

#include <memory>

#include "engine/audio/IAudioBackend.h"
#include "engine/content/AssetRef.h"
#include "engine/content/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/base/Ref.h"

namespace Engine {

class AudioDevice;
class FieldVisitor;

class AudioSource : public Component {
public:
    // ---- Settings
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const AudioClip* Clip() const { return clip_.Get(); }
    float Volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    // Clamped to 0..3; 0 holds the position (no backwards play).
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    // A muted source keeps time; only its output is silent.
    void SetMute(bool mute);
    bool IgnoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; SendParams(); }
    bool PlayOnAwake() const { return playOnAwake_; }
    // Plays when the component is enabled. Off by default.
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // ---- Playback
    // From the start, or from a position set since the source last stopped. Without a clip, or on a
    // disabled or inactive source: a warning, and it stays stopped.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }

    // ---- Position, in clip seconds and in samples of the clip's rate
    float Time() const { return position_; }
    // Clamped into the clip; 0 without one.
    void SetTime(float seconds);
    int TimeSamples() const;
    void SetTimeSamples(int samples);

    // Template fields: "clip", "volume", "pitch", "loop", "mute", "ignoreListenerPause", "playOnAwake".
    void Describe(FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    AudioDevice* Device() const;
    VoiceParams Params() const;
    void SendParams();
    void EndVoice();

    AssetRef<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool ignoreListenerPause_ = false;
    bool playOnAwake_ = false;

    bool playing_ = false;
    bool paused_ = false;
    bool seeked_ = false;  // a position was set while stopped; Play starts there
    float position_ = 0.0f;
    AudioDevice* device_ = nullptr;
    std::shared_ptr<LifeToken> deviceLife_;
    VoiceId voice_ = 0;
};

}  // namespace Engine
