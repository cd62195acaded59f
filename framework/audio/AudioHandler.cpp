/*
 * Collects the clips and options of one sound request and turns them into a playing sound. Option
 * methods write to the request while nothing plays; once the sound runs, volume, loop, pitch and
 * listeners go to playingSound_, while start options such as group and intervals are refused with
 * a log line. Starting leads to InternalStart(), which ends the request at once, joins a sound
 * already playing in the group, or hands the request to a stream. IsStarted() asks whether the
 * sound plays now, so after its end the request takes options again and can be started anew.
 */
#include "framework/audio/AudioHandler.h"

#include <cmath>

#include "engine/core/World.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/AudioStream.h"
#include "framework/audio/AudioStreamContainer.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"

namespace Brenk::Audio {

AudioHandler::AudioHandler(std::vector<SoundClip> clips) : audio_clips_(std::move(clips)) {
    warn_unstarted_ = !audio_clips_.empty() && Utils::isEditor();
}

AudioHandler::~AudioHandler() {
    if (!warn_unstarted_) return;
    std::string names;
    for (const SoundClip& clip : audio_clips_) names += (clip ? clip->name : std::string("null")) + " ";
    AudioControllerBase::LogMessage("Sound won't be played because you did not call Start()\n" + names, true);
}

AudioHandler::AudioHandler(AudioHandler&& other) noexcept { *this = std::move(other); }

AudioHandler& AudioHandler::operator=(AudioHandler&& other) noexcept {
    if (this == &other) return *this;
    audio_clips_ = std::move(other.audio_clips_);
    stream_group_id_ = other.stream_group_id_;
    volume_ = other.volume_;
    loop_ = other.loop_;
    repeats_ = other.repeats_;
    pitch_ = other.pitch_;
    start_time_ = other.start_time_;
    intervals_ = std::move(other.intervals_);
    duplicates_allowed_ = other.duplicates_allowed_;
    ignore_pause_ = other.ignore_pause_;
    managed_call_stop_ = other.managed_call_stop_;
    complete_action_ = std::move(other.complete_action_);
    stop_action_ = std::move(other.stop_action_);
    playingSound_ = other.playingSound_;
    // Takes the warning along, so the moved-from request does not log when it is destroyed.
    warn_unstarted_ = std::exchange(other.warn_unstarted_, false);
    return *this;
}

bool AudioHandler::RefuseStarted(std::string_view option) {
    if (!IsStarted()) return false;
    AudioControllerBase::LogMessage("Can't be changed " + std::string(option) + " after start", true);
    return true;
}

// ---- Before the start

AudioHandler& AudioHandler::Group(int index) {
    if (!RefuseStarted("Group")) stream_group_id_ = index;
    return *this;
}

AudioHandler& AudioHandler::AllowDuplicate(bool allowed) {
    if (!RefuseStarted("AllowDuplicate")) duplicates_allowed_ = allowed;
    return *this;
}

AudioHandler& AudioHandler::IgnorePause(bool ignore) {
    if (!RefuseStarted("Ignore Pause")) ignore_pause_ = ignore;
    return *this;
}

AudioHandler& AudioHandler::Intervals(std::vector<float> intervals) {
    if (!RefuseStarted("Intervals")) intervals_ = std::move(intervals);
    return *this;
}

AudioHandler& AudioHandler::AddIntervals(const std::vector<float>& intervals) {
    if (RefuseStarted("Intervals") || intervals.empty()) return *this;
    if (intervals_.empty()) {
        intervals_ = intervals;
        return *this;
    }
    // {0.5, 1} raised by {0.2, 0.3, 0.4} gives {0.7, 1.3}: surplus new entries are dropped, while
    // surplus present ones stay unchanged.
    const std::size_t n = std::min(intervals_.size(), intervals.size());
    for (std::size_t i = 0; i < n; ++i) intervals_[i] += intervals[i];
    return *this;
}

AudioHandler& AudioHandler::StartTime(float seconds) {
    if (!RefuseStarted("StartTime")) start_time_ = seconds;
    return *this;
}

// ---- Live

AudioHandler& AudioHandler::Volume(float volume) {
    // A negative volume stands for full volume.
    if (volume < 0.0f) volume = 1.0f;
    if (IsStarted())
        playingSound_.Volume(volume);
    else
        volume_ = volume;
    return *this;
}

AudioHandler& AudioHandler::Loop(bool loop) {
    if (IsStarted()) {
        playingSound_.Loop(loop);
    } else {
        // Both fields are kept in step because a single clip starts with loop_ and a sequence with
        // repeats_.
        loop_ = loop;
        repeats_ = loop ? -1 : 0;
    }
    return *this;
}

AudioHandler& AudioHandler::Loops(int repetitions) {
    if (IsStarted()) {
        playingSound_.Loops(repetitions);
    } else {
        // A negative count is endless, 0 and 1 both give one pass, and Loops(3) sends even one
        // clip through the sequence path.
        loop_ = repetitions < 0;
        repeats_ = repetitions;
    }
    return *this;
}

AudioHandler& AudioHandler::Pitch(float pitch) {
    if (IsStarted())
        playingSound_.Pitch(pitch);
    else
        pitch_ = pitch;
    return *this;
}

AudioHandler& AudioHandler::OnComplete(const Action& action) {
    if (IsStarted())
        playingSound_.OnComplete(action);
    else if (action)
        complete_action_.push_back(action);
    return *this;
}

AudioHandler& AudioHandler::OnStop(const Action& action) {
    if (IsStarted())
        playingSound_.OnStop(action);
    else if (action)
        stop_action_.push_back(action);
    return *this;
}

// ---- Starting

PlayingSound AudioHandler::Start() { return InternalStart(nullptr); }
PlayingSound AudioHandler::Start(Engine::AudioSource& source) { return InternalStart(&source); }

PlayingSound AudioHandler::Playing() {
    if (!IsStarted()) return Start();
    return playingSound_;
}

float AudioHandler::StartForTimeLeft() {
    if (IsStarted()) return playingSound_.TimeLeft();
    PlayingSound sound = Start();
    return sound.IsPlaying() ? sound.Length() : 0.1f;
}

// Queued for the next frame, so the caller has the returned handle before a listener runs.
void AudioHandler::ListenersNextFrame(bool complete) {
    if (complete)
        for (const Action& action : complete_action_) NextFrameCall::Add(action);
    for (const Action& action : stop_action_) NextFrameCall::Add(action);
}

PlayingSound AudioHandler::InternalStart(Engine::AudioSource* source) {
    // Cleared ahead of the early returns: a start that plays nothing still counts as a start call.
    warn_unstarted_ = false;
    if (audio_clips_.empty()) {
        ListenersNextFrame(true);
        playingSound_ = PlayingSound::Empty();
        return playingSound_;
    }
    if (!AudioControllerBase::IsValidPlay()) {
        // Flows chained on this sound go on: it ended before it began.
        ListenersNextFrame(true);
        playingSound_ = PlayingSound::Empty();
        return playingSound_;
    }
    AudioStreamContainer& group = AudioControllerBase::GetGroup(stream_group_id_);
    const SoundClip& first = audio_clips_.front();
    // Only the first clip's name is searched for, and a null first clip skips the search. A match
    // takes over this request's listeners, volume, pitch and loop setting, and no further stream
    // is used.
    if (!duplicates_allowed_ && first) {
        PlayingSound playing = group.GetPlaying(first->name);
        if (playing.IsPlaying()) {
            for (const Action& action : complete_action_) playing.OnComplete(action);
            for (const Action& action : stop_action_) playing.OnStop(action);
            playing.Volume(volume_).Pitch(pitch_);
            if (playing.IsSequence())
                playing.Loops(repeats_);
            else
                playing.Loop(loop_);
            // The playing sound holds these now; a later Start() must not add them twice.
            complete_action_.clear();
            playingSound_ = playing;
            return playingSound_;
        }
    }
    group.OnPrepareNewSound();
    AudioStream& stream = source != nullptr ? group.StreamOn(*source) : group.GetEmpty();
    // One clip without pauses can be left to the source itself, even when endless, since repeats_
    // is then -1 and the source loops. One clip with Loops(3) or with an interval needs the
    // sequence routine.
    const bool single = audio_clips_.size() <= 1 && repeats_ <= 1 && intervals_.empty();
    playingSound_ = stream.Play(*this, single);
    complete_action_.clear();
    return playingSound_;
}

PlayingSound AudioHandler::StartPhrase(const Delegate<bool>& animation_action) {
    if (!IsStarted()) stream_group_id_ = 1;
    if (AudioControllerBase::GetGroup(stream_group_id_).IsMuted()) return PlayingSound::Empty();
    if (animation_action) {
        // Switched on before the start, so the switch-off that a refused start queues for the next
        // frame comes after it.
        animation_action(true);
        // Stop listeners run at a natural end too, and when the line is refused.
        Delegate<bool> animation = animation_action;
        OnStop(Action::From([animation] { animation(false); }));
    }
    return Playing();
}

// Estimates one pass: a 0.1 s margin, the pauses, each clip's length at its pitch, and one frame
// per clip. A null clip adds no length, but its pause is carried to the next clip. Clips of 2 s,
// null and 3 s with intervals {0, 0.5, 1} at pitch 1 give 0.1 + 2 + 1.5 + 3 = 6.6 s plus two
// frames.
float AudioHandler::CalculateFullLength() const {
    float total = 0.1f;
    float pending = 0.0f;
    const float frame = StaticState::HasWorld() ? StaticState::World().GetTime().deltaTime : 0.0f;
    for (std::size_t i = 0; i < audio_clips_.size(); ++i) {
        if (i < intervals_.size()) pending += intervals_[i];
        if (audio_clips_[i]) {
            total += pending + audio_clips_[i]->length / std::fabs(pitch_) + frame;
            pending = 0.0f;
        }
    }
    return total + pending;
}

}  // namespace Brenk::Audio
