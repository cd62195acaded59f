/*
 * Plays one sound at a time on an engine AudioSource and combines its own volume, mute and pitch
 * with those of its group. Play() resets the state and starts either one clip or a sequence. The
 * natural end is noticed by the stop monitor or by the sequence routine, and both go through
 * CompleteStream(), which calls Stop() and then the completion listeners. A stop by hand runs only
 * the stop listeners. Source() can turn null while a sound is playing, so methods check it before
 * use.
 */
#include "framework/audio/AudioStream.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/AudioHandler.h"
#include "framework/audio/AudioStreamContainer.h"
#include "framework/services/BrenkSettings.h"
#include "framework/audio/StopRoutine.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"

namespace Brenk::Audio {
namespace {

// Folds only the letters A to Z; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Steps that add up to the distance land on the target, not a rounding short of it.
float MoveTowards(float current, float target, float maxDelta) {
    // SmoothVolume() ends on exact equality with the target, so the last step has to land on it
    // precisely.
    if (std::fabs(target - current) <= maxDelta + 1e-5f) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

AudioStream::AudioStream(Engine::AudioSource& source, AudioStreamContainer& group)
    : src_(source.SelfRef<Engine::AudioSource>()), container_(&group) {
    source.SetPlayOnAwake(false);
    group.BindStream(*this);
}

// Ends the routines without calling Stop(), so no listener runs from here. Without a World the
// routines are left alone.
AudioStream::~AudioStream() {
    if (!StaticState::HasWorld()) return;
    if (sequence_playing_) sequence_playing_->Stop();
    StopRoutine(sound_stop_monitor_);
    StopRoutine(smooth_volume_change_action_);
}

// Pooled means that the source sits on the group's own parent object. A caller's source does not,
// and a missing source counts as not pooled.
bool AudioStream::IsPooled() const {
    const Engine::GameObject* parent = container_->SourceParent();
    return parent != nullptr && IsAttachedTo(*parent);
}

bool AudioStream::IsAttachedTo(const Engine::GameObject& object) const {
    const Engine::AudioSource* src = Source();
    return src != nullptr && &src->GetGameObject() == &object;
}

// ---- Start

PlayingSound AudioStream::Play(const AudioHandler& request, bool firstOnly) {
    Engine::AudioSource* src = Source();
    if (src == nullptr) {
        LogClip("Play is called on null AudioSource", true);
        return {};
    }
    // A stream still playing (a caller's source played again) ends its sound first.
    if (playing_) Stop();
    // Filled only after the stop above, which empties both listener lists.
    onComplete_ = request.CompleteActions();
    if (Utils::isEditor() && request.RepeatCount() < 0 && !onComplete_.empty())
        AudioControllerBase::LogMessage(wrongOnCompleteSubscribe, true);
    onStop_.Clear();
    for (const Action& action : request.StopActions()) onStop_.Add(action);

    // Must come before SetPitch(), which reads this flag to decide whether the time scale applies.
    src->SetIgnoreListenerPause(request.IgnoresPause());
    SetPitch(request.Pitch());
    playing_ = true;
    paused_ = false;
    mute_self_ = false;
    src->SetMute(container_->IsMuted());
    // Gives this sound a new number, by which Stop() can tell whether a listener has started
    // another one.
    ++sound_;
    SetVolume(request.Volume());

    if (firstOnly) {
        const SoundClip& clip = request.Clips().front();
        src->SetLoop(request.Loop());
        src->SetClip(clip);
        const float length = clip ? clip->length : 0.0f;
        const float start = request.StartTimeValue();
        // A start time beyond the end wraps around: 7 s into a 3 s clip starts at 1 s. A negative
        // time or an empty clip starts at 0.
        src->SetTime(start > 0.0f && length > 0.0f ? std::fmod(start, length) : 0.0f);
        src->Play();
        // Without the monitor nothing here notices the clip's end, and the stream counts as
        // playing until it is stopped.
        if (!request.Loop() && request.ManagedStop()) StartSoundStopMonitor();
        LogClip("Play");
    } else {
        // The sequence repeats by itself; a looping source would keep its first clip from ever
        // ending.
        src->SetLoop(false);
        src->SetTime(0.0f);
        if (!sequence_playing_) sequence_playing_ = std::make_unique<AudioSequenceStream>(*this);
        sequence_playing_->Start(request.Clips(), request.IntervalList(), request.CalculateFullLength(),
                                 request.RepeatCount());
        if (BrenkSettings::AudioControllerDebug())
            AudioControllerBase::LogMessage("Playing sequence " + sequence_playing_->Names());
    }
    // Needs the stream to be owned by a shared_ptr.
    return PlayingSound::On(shared_from_this());
}

// ---- Stop

void AudioStream::Stop() {
    // playing_ is cleared further down before the listeners run, so a listener that calls Stop()
    // again returns here.
    if (!playing_) return;
    CancelSmoothVolume();
    if (sequence_playing_) sequence_playing_->Stop();
    KillSoundStopMonitor();
    // A pooled stream stays bound to the group for its next sound.
    if (!IsPooled()) container_->UnbindStream(*this);
    playing_ = false;
    paused_ = false;
    if (Engine::AudioSource* src = Source()) {
        LogClip("Stopped");
        src->Stop();
        src->SetClip(nullptr);
    } else {
        AudioControllerBase::LogMessage("Stop is called on null AudioSource");
    }
    // A stopped sound does not complete. CompleteStream() has moved its listeners out of this list
    // before it calls Stop().
    onComplete_.clear();
    const std::uint64_t stopped = sound_;
    onStop_.InvokeAndClear();
    // Listeners added while the stop ran belong to no sound, unless a listener started a new one here.
    if (sound_ == stopped) onStop_.Clear();
}

void AudioStream::Stop(float fade_duration) {
    Engine::AudioSource* src = Source();
    if (src == nullptr) {
        Stop();
        return;
    }
    if (!playing_) return;
    // A single clip that does not loop may end before the fade does: a 3 s fade with 1.2 s left is
    // cut to 1.2 s.
    if (!src->Loop() && !IsSequence()) fade_duration = std::min(fade_duration, GetTimeLeft());
    SetSmoothVolume(fade_duration, 0.0f, Action::Bind<&AudioStream::StopNow>(*this));
}

void AudioStream::CompleteStream() {
    if (!playing_) return;
    // Moved aside because Stop() clears onComplete_. Stop listeners therefore run first, and
    // completion listeners find the stream already stopped and free for a new sound.
    completing_.swap(onComplete_);
    onComplete_.clear();
    LogClip("Completed");
    Stop();
    // An exception skips the remaining listeners and is logged here, so it does not reach the
    // routine that noticed the end.
    try {
        for (const Action& action : completing_) action();
    } catch (...) {
        Utils::LogCurrentException("Audio On Complete");
    }
    completing_.clear();
}

void AudioStream::SequenceEnded() { CompleteStream(); }

// ---- Settings

void AudioStream::ApplyVolume() {
    // A group multiplier of 0.5 and an own volume of 0.8 give 0.4 on the source.
    if (Engine::AudioSource* src = Source()) src->SetVolume(container_->VolumeMultiplierForStreams() * volume_self_);
}

void AudioStream::SetVolume(float volume) {
    volume_self_ = volume;
    ApplyVolume();
}

void AudioStream::OnGroupVolume(float groupVolume) {
    if (Engine::AudioSource* src = Source()) src->SetVolume(volume_self_ * groupVolume);
}

void AudioStream::SetMute(bool mute) {
    mute_self_ = mute;
    if (Engine::AudioSource* src = Source()) src->SetMute(mute || container_->IsMuted());
}

void AudioStream::OnGroupMute(bool groupMute) {
    // A stream muted by itself stays muted whatever the group does; SetMute(false) takes up the
    // group's state again.
    if (mute_self_) return;
    if (Engine::AudioSource* src = Source()) src->SetMute(groupMute);
}

void AudioStream::SetPitch(float pitch) {
    pitch_self_ = pitch;
    ApplyPitch();
}

void AudioStream::ApplyPitch() {
    Engine::AudioSource* src = Source();
    if (src == nullptr) return;
    float pitch = pitch_self_;
    // Pitch 1.2 at time scale 0.5 plays at 0.6. A sound that ignores the listener pause keeps its
    // own pitch.
    if (container_->HandleTimeScale() && !src->IgnoreListenerPause())
        pitch *= StaticState::World().GetTime().timeScale;
    src->SetPitch(pitch);
}

void AudioStream::SetLoops(int repetitions) {
    Engine::AudioSource* src = Source();
    if (IsSequence()) {
        if (src != nullptr) src->SetLoop(false);
        // The running pass is finished first; the sequence looks at the count only at its end.
        sequence_playing_->SetRepeats(repetitions);
        return;
    }
    if (src == nullptr) return;
    if (repetitions >= 2) {
        src->SetLoop(false);
        LogClip("Set repetitions not supported for started single play. Try set number of repetitions before Start playback.",
                true);
    } else if (repetitions >= 0) {
        src->SetLoop(false);
        // A sound that began as a loop has no monitor yet, and without one its end would go
        // unnoticed.
        if (playing_) StartSoundStopMonitor();
    } else {
        src->SetLoop(true);
        // A looping clip has no natural end to wait for.
        KillSoundStopMonitor();
    }
}

void AudioStream::Pause(bool pause) {
    Engine::AudioSource* src = Source();
    if (src == nullptr) {
        LogClip("Pause is called on null AudioSource", true);
        return;
    }
    if (!playing_) {
        LogClip("Pause is called on non-playing AudioStream", true);
        return;
    }
    if (paused_ == pause) return;
    paused_ = pause;
    if (pause)
        src->Pause();
    else
        src->UnPause();
}

// ---- Own-volume change

void AudioStream::CancelSmoothVolume() {
    // The callback of a cancelled change is not run, so cancelling a fade-out also cancels the
    // stop at its end.
    StopRoutine(smooth_volume_change_action_);
    smooth_volume_change_action_ = {};
}

void AudioStream::SetSmoothVolume(float duration, float target, Action callback) {
    CancelSmoothVolume();
    // Without a duration the target is set and the callback runs before this returns.
    if (duration <= 0.0f) {
        SetVolume(target);
        if (callback) callback();
        return;
    }
    smooth_volume_change_action_ = CoroutineHandler::Start(SmoothVolume(duration, std::clamp(target, 0.0f, 1.0f), callback));
}

Engine::Routine AudioStream::SmoothVolume(float duration, float target, Action callback) {
    // The speed is fixed at the start: from 0.8 to 0.2 in 3 s makes 0.2 per second, so a frame of
    // 0.1 s moves 0.02. A SetVolume() in between does not end the change; it goes on from the new
    // value at the same speed.
    const float rate = (1.0f / duration) * std::fabs(volume_self_ - target);
    for (;;) {
        if (volume_self_ == target) {
            // Cleared before the callback, which may stop the stream; CancelSmoothVolume() would
            // otherwise stop this routine from inside.
            smooth_volume_change_action_ = {};
            if (callback) callback();
            co_return;
        }
        const Engine::AudioSource* src = Source();
        const auto& time = StaticState::World().GetTime();
        // Sounds that ignore the listener pause fade in unscaled time, so their fades go on at
        // time scale 0.
        const float dt = (src != nullptr && src->IgnoreListenerPause()) ? time.unscaledDeltaTime : time.deltaTime;
        SetVolume(MoveTowards(volume_self_, target, rate * dt));
        co_await Engine::NextFrame{};
    }
}

// ---- End of a single sound

bool AudioStream::ClipEnded(const AudioStream& stream) {
    Engine::AudioSource* src = stream.Source();
    // A missing source counts as ended, so that routines waiting on it can finish.
    if (src == nullptr) return true;
    // The waiting routines call this repeatedly, which keeps the pitch in step with a changing
    // time scale.
    if (stream.container_->HandleTimeScale() && !src->IgnoreListenerPause())
        const_cast<AudioStream&>(stream).ApplyPitch();
    // A source held part way through has a sample position other than 0 and is not taken for
    // ended.
    return !src->IsPlaying() && !src->IsPaused() && src->TimeSamples() == 0;
}

void AudioStream::StartSoundStopMonitor() {
    // One monitor per sound; a second would report the same end again.
    if (sound_stop_monitor_.Valid()) return;
    sound_stop_monitor_ = CoroutineHandler::Start(SoundStopMonitor());
}

void AudioStream::KillSoundStopMonitor() {
    StopRoutine(sound_stop_monitor_);
    sound_stop_monitor_ = {};
}

Engine::Routine AudioStream::SoundStopMonitor() {
    co_await Engine::WaitUntil{[this] { return ClipEnded(*this); }};
    // The routine ends right after; the stop below must not stop it from inside.
    sound_stop_monitor_ = {};
    // Kept last, since a listener may start a new sound here with a monitor of its own.
    CompleteStream();
}

// ---- Queries

float AudioStream::GetTimeLeft() const {
    if (!playing_) return 0.1f;
    if (IsSequence()) return sequence_playing_->Length();
    const Engine::AudioSource* src = Source();
    if (src == nullptr || src->Clip() == nullptr) return 0.0f;
    return src->Clip()->length / pitch_self_ - src->Time();
}

// A sequence gives the estimate made at its start. For a single clip, 6 s at pitch 2 or -2 gives 3
// s.
float AudioStream::GetLength() const {
    if (IsSequence()) return sequence_playing_->Length();
    const Engine::AudioSource* src = Source();
    if (src == nullptr || src->Clip() == nullptr) return 0.0f;
    return src->Clip()->length / std::fabs(pitch_self_);
}

// Counts down as the passes of a sequence end; a single clip reports 0 even when it loops.
int AudioStream::Repeats() const { return IsSequence() ? sequence_playing_->Repeats() : 0; }

bool AudioStream::IsPlayingClip(std::string_view clip_name, bool searchInWholeSequence) const {
    if (!playing_) return false;
    // Searches the whole list, including clips already played or still to come; otherwise only the
    // clip now on the source counts.
    if (searchInWholeSequence && IsSequence()) {
        for (const SoundClip& clip : sequence_playing_->Clips())
            if (clip && EqualsIgnoreCase(clip->name, clip_name)) return true;
        return false;
    }
    // An empty name never matches, so a source without a clip is not found by an empty search.
    return EqualsIgnoreCase(GetClipName(), clip_name) && !GetClipName().empty();
}

// The view points into the clip's own name and must not outlive the clip.
std::string_view AudioStream::GetClipName() const {
    const Engine::AudioSource* src = Source();
    if (src == nullptr || src->Clip() == nullptr) return {};
    return src->Clip()->name;
}

void AudioStream::AddOnComplete(const Action& action) {
    if (!action) return;
    // An endless sound never completes by itself. The editor logs this, but the listener is added
    // all the same, as the loop may be switched off later.
    if (Utils::isEditor() && Source() != nullptr && (IsSequence() ? Repeats() < 0 : Source()->Loop()))
        AudioControllerBase::LogMessage(wrongOnCompleteSubscribe, true);
    onComplete_.push_back(action);
}

void AudioStream::LogClip(std::string_view msg, bool error) const {
    // Errors are logged whatever the debug setting; other messages need it switched on.
    if (!error && !BrenkSettings::AudioControllerDebug()) return;
    const Engine::AudioSource* src = Source();
    std::string text = "Audio: ";
    text += src != nullptr ? src->GetGameObject().Name() : std::string("source is missing");
    text += " [" + std::string(GetClipName()) + "] " + std::string(msg);
    AudioControllerBase::LogMessage(text, error);
}

}  // namespace Brenk::Audio
