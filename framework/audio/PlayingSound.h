#pragma once
// The handle of a started sound. It stays bound while its stream plays that
// sound and turns into an empty handle once the sound stops: the stream counts
// its sounds, so a handle of an earlier sound never reaches a later one. An
// empty handle answers neutral values and never fails.

#include <cstdint>
#include <memory>

#include "engine/content/AudioClip.h"
#include "framework/services/Delegate.h"

namespace Engine {
class AudioSource;
}

namespace Brenk::Audio {

class AudioStream;

class PlayingSound {
public:
    // The empty handle.
    PlayingSound() = default;
    // A handle on the sound the stream plays now; empty when it is idle.
    static PlayingSound On(const std::shared_ptr<AudioStream>& stream);
    static PlayingSound Empty() { return {}; }

    bool IsPlaying() const;
    bool IsSequence() const;
    bool IsPaused() const;
    float Volume() const;
    // A negative volume means 1.
    PlayingSound& Volume(float volume);
    bool Mute() const;
    PlayingSound& Mute(bool mute);
    float Pitch() const;
    PlayingSound& Pitch(float pitch);
    bool Loop() const;
    PlayingSound& Loop(bool loop);
    int Loops() const;
    PlayingSound& Loops(int repetitions);
    bool IgnoreListenerPause() const;
    const Engine::AudioClip* Clip() const;
    float Time() const;
    PlayingSound& Time(float seconds);
    float Length() const;
    // 0.1 once the sound has ended.
    float TimeLeft() const;
    // As a number: the seconds the sound still has to play; 0 for an empty or ended handle
    // (callers wait this long before their next line).
    explicit operator float() const;
    PlayingSound& FadeVolume(float target, float duration, Action callback = {});
    PlayingSound& Pause(bool paused);
    PlayingSound& Stop();
    PlayingSound& Stop(float fade_duration);
    // Once the sound has ended the action runs next frame.
    PlayingSound& OnComplete(const Action& action);
    PlayingSound& OnStop(const Action& action);
    // The pooled source of the sound, or null.
    Engine::AudioSource* TryGetSource() const;
    PlayingSound& Wait() { return *this; }
    // As a wait condition: while the sound plays, or, once empty, while the play gate is closed.
    bool KeepWaiting() const;
    // Forgets the stream.
    void Dispose() { stream_.reset(); }

    // Equal when both are empty or both are on the same sound.
    bool operator==(const PlayingSound& other) const;
    // True only for two live handles of the same sound.
    bool Equals(const PlayingSound& other) const;

private:
    // The stream while it still plays this handle's sound, else null; logs the debug line when
    // a live handle is asked after its end.
    AudioStream* Live(bool warn = true) const;

    std::weak_ptr<AudioStream> stream_;
    std::uint64_t sound_ = 0;
    bool allowWarnings_ = false;
};

}  // namespace Brenk::Audio
