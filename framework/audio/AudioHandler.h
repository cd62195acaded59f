#pragma once
// A sound request: clips plus the options that shape the start (group,
// duplicates, pauses, start time, ignore pause) and live options (volume, loop,
// pitch, listeners) that reach the playing sound after the start. Move-only:
// in editor mode a request with clips that is dropped unstarted says so.

#include <string>
#include <string_view>
#include <vector>

#include "framework/audio/ISoundLibrary.h"
#include "framework/audio/PlayingSound.h"
#include "framework/services/Delegate.h"

namespace Engine {
class AudioSource;
}

namespace Brenk::Audio {

class AudioHandler {
public:
    AudioHandler() = default;
    explicit AudioHandler(std::vector<SoundClip> clips);
    ~AudioHandler();
    AudioHandler(AudioHandler&& other) noexcept;
    AudioHandler& operator=(AudioHandler&& other) noexcept;
    AudioHandler(const AudioHandler&) = delete;
    AudioHandler& operator=(const AudioHandler&) = delete;

    // ---- Before the start; refused after it with "Can't be changed <option> after start"
    AudioHandler& Group(int index);
    AudioHandler& LikeVoice() { return Group(1); }
    AudioHandler& LikeMusic() { return Group(2); }
    AudioHandler& AllowDuplicate(bool allowed);
    AudioHandler& IgnorePause(bool ignore);
    AudioHandler& Intervals(std::vector<float> intervals);
    // Raises the present pauses entry by entry, or takes the list when there are none.
    AudioHandler& AddIntervals(const std::vector<float>& intervals);
    AudioHandler& StartTime(float seconds);

    // ---- Live
    AudioHandler& Volume(float volume);
    AudioHandler& Loop(bool loop);
    AudioHandler& Loops(int repetitions);
    AudioHandler& Pitch(float pitch);
    AudioHandler& OnComplete(const Action& action);
    AudioHandler& OnStop(const Action& action);
    AudioHandler& DisableManagedStopCall() {
        managed_call_stop_ = false;
        return *this;
    }
    AudioHandler& DisableWarning() {
        warn_unstarted_ = false;
        return *this;
    }
    float Volume() const { return volume_; }
    bool Loop() const { return loop_; }
    float Pitch() const { return pitch_; }

    // ---- Starting
    // Plays (again) on a pooled source, or on the caller's.
    PlayingSound Start();
    PlayingSound Start(Engine::AudioSource& source);
    PlayingSound Play() { return Start(); }
    // Starts unless started; the handle.
    PlayingSound Playing();
    PlayingSound Wait() { return Playing(); }
    // The time left of the started sound; starts it first when needed (its full length then,
    // 0.1 when nothing could start).
    float StartForTimeLeft();
    // A voice line with a talking animation: on at the start, off when the line stops or ends.
    PlayingSound StartPhrase(const Delegate<bool>& animation_action = {});
    float CalculateFullLength() const;
    bool IsStarted() const { return playingSound_.IsPlaying(); }

    // ---- Read by the stream
    const std::vector<SoundClip>& Clips() const { return audio_clips_; }
    int GroupId() const { return stream_group_id_; }
    int RepeatCount() const { return repeats_; }
    float StartTimeValue() const { return start_time_; }
    const std::vector<float>& IntervalList() const { return intervals_; }
    bool IgnoresPause() const { return ignore_pause_; }
    bool ManagedStop() const { return managed_call_stop_; }
    const std::vector<Action>& CompleteActions() const { return complete_action_; }
    const std::vector<Action>& StopActions() const { return stop_action_; }

private:
    bool RefuseStarted(std::string_view option);
    PlayingSound InternalStart(Engine::AudioSource* source);
    void ListenersNextFrame(bool complete);

    std::vector<SoundClip> audio_clips_;
    int stream_group_id_ = 0;
    float volume_ = 1.0f;
    bool loop_ = false;
    int repeats_ = 0;
    float pitch_ = 1.0f;
    float start_time_ = 0.0f;
    std::vector<float> intervals_;
    bool duplicates_allowed_ = true;
    bool ignore_pause_ = false;
    bool managed_call_stop_ = true;
    std::vector<Action> complete_action_;
    std::vector<Action> stop_action_;
    PlayingSound playingSound_;
    bool warn_unstarted_ = false;
};

}  // namespace Brenk::Audio
