/*
 * Every question or command on a handle first goes through Live(), which turns the weak stream
 * pointer into a usable one only while the recorded sound number still matches. Getters then read
 * the stream or its source, or fall back to a neutral value; setters forward to the stream and
 * return the handle for chaining. Checks that are normal on an ended sound, such as IsPlaying,
 * Stop and the callbacks, ask quietly, while the others let Live() log a line.
 */
#include "framework/audio/PlayingSound.h"

#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/AudioStream.h"
#include "framework/services/NextFrameCall.h"

namespace Brenk::Audio {

// A null or idle stream gives a default handle whose allowWarnings_ stays false, so only handles
// that once had a sound can log about its end.
PlayingSound PlayingSound::On(const std::shared_ptr<AudioStream>& stream) {
    PlayingSound handle;
    if (!stream || !stream->IsPlaying()) return handle;
    handle.stream_ = stream;
    handle.sound_ = stream->SoundNumber();
    handle.allowWarnings_ = true;
    return handle;
}

// Playing alone is not enough, since a stream is reused: a handle holding number 7 is dead once
// the stream plays number 8. The lock ends on return, so use the raw pointer within the calling
// method and don't store it.
AudioStream* PlayingSound::Live(bool warn) const {
    std::shared_ptr<AudioStream> stream = stream_.lock();
    if (stream && stream->IsPlaying() && stream->SoundNumber() == sound_) return stream.get();
    if (warn && allowWarnings_) AudioControllerBase::LogMessage("Can not access the stream because it is already completed!");
    return nullptr;
}

bool PlayingSound::IsPlaying() const { return Live(false) != nullptr; }

bool PlayingSound::IsSequence() const {
    AudioStream* s = Live(false);
    return s != nullptr && s->IsSequence();
}

bool PlayingSound::IsPaused() const {
    AudioStream* s = Live();
    return s != nullptr && s->IsPaused();
}

float PlayingSound::Volume() const {
    AudioStream* s = Live();
    return s != nullptr ? s->VolumeSelf() : 1.0f;
}

// Volume(-0.5) sets 1, while Volume(0) is kept as silence.
PlayingSound& PlayingSound::Volume(float volume) {
    if (AudioStream* s = Live()) s->SetVolume(volume < 0.0f ? 1.0f : volume);
    return *this;
}

bool PlayingSound::Mute() const {
    AudioStream* s = Live();
    return s != nullptr && s->MuteSelf();
}

PlayingSound& PlayingSound::Mute(bool mute) {
    if (AudioStream* s = Live()) s->SetMute(mute);
    return *this;
}

float PlayingSound::Pitch() const {
    AudioStream* s = Live();
    return s != nullptr ? s->PitchSelf() : 1.0f;
}

PlayingSound& PlayingSound::Pitch(float pitch) {
    if (AudioStream* s = Live()) s->SetPitch(pitch);
    return *this;
}

// A sequence loops only when its repeat count is -1, so one set to repeat 3 times answers false; a
// single sound answers with its source's loop flag.
bool PlayingSound::Loop() const {
    AudioStream* s = Live();
    if (s == nullptr) return false;
    if (s->IsSequence()) return s->Repeats() == -1;
    return s->Source() != nullptr && s->Source()->Loop();
}

PlayingSound& PlayingSound::Loop(bool loop) {
    if (AudioStream* s = Live()) s->SetLoops(loop ? -1 : 0);
    return *this;
}

// Only a sequence can report a finite count; a single sound gives -1 when its source loops and 0
// otherwise.
int PlayingSound::Loops() const {
    AudioStream* s = Live();
    if (s == nullptr) return 0;
    if (s->IsSequence()) return s->Repeats();
    return (s->Source() != nullptr && s->Source()->Loop()) ? -1 : 0;
}

PlayingSound& PlayingSound::Loops(int repetitions) {
    if (AudioStream* s = Live()) s->SetLoops(repetitions);
    return *this;
}

bool PlayingSound::IgnoreListenerPause() const {
    AudioStream* s = Live();
    return s != nullptr && s->Source() != nullptr && s->Source()->IgnoreListenerPause();
}

const Engine::AudioClip* PlayingSound::Clip() const {
    AudioStream* s = Live(false);
    return (s != nullptr && s->Source() != nullptr) ? s->Source()->Clip() : nullptr;
}

float PlayingSound::Time() const {
    AudioStream* s = Live();
    return (s != nullptr && s->Source() != nullptr) ? s->Source()->Time() : 0.0f;
}

PlayingSound& PlayingSound::Time(float seconds) {
    if (AudioStream* s = Live(); s != nullptr && s->Source() != nullptr) s->Source()->SetTime(seconds);
    return *this;
}

float PlayingSound::Length() const {
    AudioStream* s = Live(false);
    return s != nullptr ? s->GetLength() : 0.1f;
}

float PlayingSound::TimeLeft() const {
    AudioStream* s = Live();
    return s != nullptr ? s->GetTimeLeft() : 0.1f;
}

// Unlike TimeLeft(), an ended handle gives 0 rather than 0.1 and logs nothing, so code that waits
// this long doesn't wait at all.
PlayingSound::operator float() const {
    AudioStream* s = Live(false);
    return s != nullptr ? s->GetTimeLeft() : 0.0f;
}

PlayingSound& PlayingSound::FadeVolume(float target, float duration, Action callback) {
    if (AudioStream* s = Live()) s->SetSmoothVolume(duration, target, std::move(callback));
    return *this;
}

PlayingSound& PlayingSound::Pause(bool paused) {
    if (AudioStream* s = Live()) s->Pause(paused);
    return *this;
}

PlayingSound& PlayingSound::Stop() {
    if (AudioStream* s = Live(false)) s->Stop();
    return *this;
}

PlayingSound& PlayingSound::Stop(float fade_duration) {
    if (AudioStream* s = Live(false)) s->Stop(fade_duration);
    return *this;
}

// On an ended sound the action is queued rather than run inside this call, so the caller's own
// code finishes first; an empty action is dropped.
PlayingSound& PlayingSound::OnComplete(const Action& action) {
    if (AudioStream* s = Live(false))
        s->AddOnComplete(action);
    else if (action)
        NextFrameCall::Add(action);
    return *this;
}

// A late action is queued just as in OnComplete, whether the sound was stopped or ran to its end.
PlayingSound& PlayingSound::OnStop(const Action& action) {
    if (AudioStream* s = Live(false))
        s->AddOnStop(action);
    else if (action)
        NextFrameCall::Add(action);
    return *this;
}

// A source that isn't pooled is withheld even while its sound plays, so null does not mean the
// sound has ended.
Engine::AudioSource* PlayingSound::TryGetSource() const {
    AudioStream* s = Live();
    return (s != nullptr && s->IsPooled()) ? s->Source() : nullptr;
}

bool PlayingSound::KeepWaiting() const {
    if (Live(false) != nullptr) return true;
    return !AudioControllerBase::IsValidPlay();
}

// Ended handles resolve to null just like empty ones, so two ended handles of different sounds
// compare equal; Equals() rules that case out.
bool PlayingSound::operator==(const PlayingSound& other) const {
    AudioStream* a = Live(false);
    AudioStream* b = other.Live(false);
    return a == b;
}

bool PlayingSound::Equals(const PlayingSound& other) const {
    AudioStream* a = Live(false);
    return a != nullptr && a == other.Live(false);
}

}  // namespace Brenk::Audio
