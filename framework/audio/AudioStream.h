#pragma once
// One source of an audio group, playing one sound at a time: a single clip
// (looping or not, from a start time) or a clip list with pauses and repeats.
// It applies the group's volume, mute and time scale, fades its own volume,
// stops at once or with a fade, and tells its stop listeners, then its
// completion listeners at a natural end.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/audio/AudioSequenceStream.h"
#include "framework/audio/PlayingSound.h"
#include "framework/services/Delegate.h"
#include "framework/services/SafeEvent.h"

namespace Engine {
class AudioSource;
class GameObject;
}  // namespace Engine

namespace Brenk::Audio {

class AudioHandler;
class AudioStreamContainer;

class AudioStream : public std::enable_shared_from_this<AudioStream> {
public:
    static constexpr std::string_view wrongOnCompleteSubscribe =
        "You are trying to add a listener to the OnComplete event, while the sound is in the loop. Under these "
        "conditions, the event will never be triggered.\nYou can use the Onstop event that will be triggered when "
        "sound is interrupted.\nThe subscription will still be successful if you are confident that you are doing.";

    AudioStream(Engine::AudioSource& source, AudioStreamContainer& group);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Starts the request's sound: a single clip when `firstOnly`, else its clip list.
    PlayingSound Play(const AudioHandler& request, bool firstOnly);
    void Stop();
    void Stop(float fade_duration);
    // The natural end: stop listeners first, then completion listeners.
    void CompleteStream();

    void SetVolume(float volume);
    void SetMute(bool mute);
    void SetPitch(float pitch);
    void SetLoops(int repetitions);
    void Pause(bool pause);
    void SetSmoothVolume(float duration, float target, Action callback);
    void OnGroupVolume(float groupVolume);
    void OnGroupMute(bool groupMute);
    // Source pitch from own pitch and, when followed, the time scale.
    void ApplyPitch();

    float GetTimeLeft() const;
    float GetLength() const;
    bool IsSequence() const { return sequence_playing_ != nullptr && sequence_playing_->Running(); }
    bool IsPlayingClip(std::string_view clip_name, bool searchInWholeSequence) const;
    std::string_view GetClipName() const;
    bool IsAttachedTo(const Engine::GameObject& object) const;
    // On the group's own persistent object (pooled).
    bool IsPooled() const;
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    bool MuteSelf() const { return mute_self_; }
    float VolumeSelf() const { return volume_self_; }
    float PitchSelf() const { return pitch_self_; }
    int Repeats() const;
    bool HasCompleteListeners() const { return !onComplete_.empty(); }
    Engine::AudioSource* Source() const { return src_.Get(); }
    AudioStreamContainer& Group() const { return *container_; }
    explicit operator bool() const { return Source() != nullptr; }
    // Counts the sounds started on this stream; a handle keeps the one it was made for.
    std::uint64_t SoundNumber() const { return sound_; }

    void AddOnComplete(const Action& action);
    void AddOnStop(const Action& action) { onStop_.Add(action); }

    // The end-of-clip wait: true once the source has run out (a paused source keeps waiting).
    static bool ClipEnded(const AudioStream& stream);
    void LogClip(std::string_view msg, bool error = false) const;

private:
    void ApplyVolume();
    void StopNow() { Stop(); }
    void StartSoundStopMonitor();
    void KillSoundStopMonitor();
    void CancelSmoothVolume();
    Engine::Routine SoundStopMonitor();
    Engine::Routine SmoothVolume(float duration, float target, Action callback);
    friend class AudioSequenceStream;
    // The clip list's last pass is done.
    void SequenceEnded();

    Engine::Ref<Engine::AudioSource> src_;
    AudioStreamContainer* container_;
    bool playing_ = false;
    bool paused_ = false;
    bool mute_self_ = false;
    float volume_self_ = 1.0f;
    float pitch_self_ = 1.0f;
    std::uint64_t sound_ = 0;
    std::vector<Action> onComplete_;
    std::vector<Action> completing_;
    SafeEvent<> onStop_;
    std::unique_ptr<AudioSequenceStream> sequence_playing_;
    Engine::RoutineHandle sound_stop_monitor_;
    Engine::RoutineHandle smooth_volume_change_action_;
};

}  // namespace Brenk::Audio
