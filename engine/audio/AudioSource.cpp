/*
 * Plays one clip on a clock of its own: Update moves the position and decides when the clip ends,
 * while the backend is only told what to do. The volume, pitch, loop and mute setters store their
 * value and send the whole set to a current voice through SendParams. Stop and the end of the clip
 * both give up the voice through EndVoice. Backend calls go through Device, which resets voice_ to
 * 0 when the device has changed. Without a device the clock still runs, silently.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace Engine {

// ---- Settings

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the clip it already has neither stops it nor moves the position.
    if (clip == clip_.asset) return;
    // The voice must end before the clip is swapped, since the backend relies on the clip
    // outliving it.
    Stop();
    clip_ = AssetRef<AudioClip>{{}, std::move(clip)};
    position_ = 0.0f;
    seeked_ = false;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    SendParams();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
    SendParams();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    SendParams();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    SendParams();
}

// ---- Playback

void AudioSource::Play() {
    if (!clip_) {
        Log::Warning("AudioSource on '" + GetGameObject().Name() + "' has no clip to play");
        return;
    }
    // Its clock only runs while it is active and enabled: started now, it would report playing forever.
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + GetGameObject().Name() + "' is disabled or inactive and can't play");
        return;
    }
    // Calling Play on a playing source restarts it at 0: seeked_ is only set by a SetTime made
    // while stopped, and it serves one Play.
    if (!seeked_) position_ = 0.0f;
    seeked_ = false;
    // Fetched before voice_ is tested, because Device may reset voice_; an old id must not reach a
    // new backend.
    AudioDevice* device = Device();
    if (device != nullptr) {
        if (voice_ != 0) device->Backend().Stop(voice_);
        voice_ = device->NewVoice();
        device->Backend().Start(voice_, *clip_.Get(), position_, Params());
    }
    playing_ = true;
    paused_ = false;
}

void AudioSource::Stop() {
    EndVoice();
    position_ = 0.0f;
    seeked_ = false;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (AudioDevice* device = Device(); device != nullptr && voice_ != 0) device->Backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (AudioDevice* device = Device(); device != nullptr && voice_ != 0) device->Backend().SetPaused(voice_, false);
}

// ---- Position

void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->length : 0.0f;
    if (!(seconds >= 0.0f)) seconds = 0.0f;  // NaN too
    // The end itself is outside the clip: with a length of 2, SetTime(5) gives the largest float
    // below 2, so Update does not take the seek alone for the end.
    position_ = length > 0.0f ? std::min(seconds, std::nextafter(length, 0.0f)) : 0.0f;
    if (!playing_) {
        seeked_ = true;
    } else if (AudioDevice* device = Device(); device != nullptr && voice_ != 0) {
        device->Backend().Seek(voice_, position_);
    }
}

int AudioSource::TimeSamples() const {
    if (!clip_) return 0;
    // The product is taken in double, as a float holds whole numbers exactly only up to 16777216.
    // Position 1.5 at 44100 samples per second gives 66150.
    return static_cast<int>(std::floor(static_cast<double>(position_) * clip_->sampleRate));
}

void AudioSource::SetTimeSamples(int samples) {
    if (!clip_ || clip_->sampleRate <= 0) return SetTime(0.0f);
    SetTime(static_cast<float>(static_cast<double>(samples) / clip_->sampleRate));
}

// ---- Lifecycle

void AudioSource::Describe(FieldVisitor& v) {
    v.Field("clip", clip_)
        .Field("volume", volume_)
        .Field("pitch", pitch_)
        .Field("loop", loop_)
        .Field("mute", mute_)
        .Field("ignoreListenerPause", ignoreListenerPause_)
        .Field("playOnAwake", playOnAwake_);
}

void AudioSource::Awake() {
    // Values read from data skip the setters' clamps.
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    pitch_ = std::clamp(pitch_, 0.0f, 3.0f);
}

void AudioSource::OnEnable() {
    // Runs on every enable, not just the first. Testing the clip here avoids Play's warning.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (!playing_ || paused_ || !clip_) return;
    AudioDevice* device = Device();
    // Without a device there is no listener to ask, so the clock goes on.
    if (device != nullptr && device->Listener().Paused() && !ignoreListenerPause_) return;
    const float dt = GetWorld().GetTime().unscaledDeltaTime;
    position_ += dt * pitch_;
    const float length = clip_->length;
    if (position_ < length) return;
    if (loop_ && length > 0.0f) {
        // Keeps the overshoot, even over several rounds: length 2 and position 4.5 give 0.5. No
        // Seek is sent, since the backend wraps loops itself.
        position_ = std::fmod(position_, length);
        return;
    }
    // A clip of length 0 ends here even when looping, as fmod by 0 would give NaN.
    EndVoice();
    position_ = 0.0f;
}

// ---- Private

AudioDevice* AudioSource::Device() const {
    // The token guards the plain pointer device_. When no device was found the token is null, so
    // the next call searches again.
    if (deviceLife_ && deviceLife_->alive) return device_;
    // First use, or the device went away: a voice of the old one means nothing to a new one.
    auto* self = const_cast<AudioSource*>(this);
    self->voice_ = 0;
    self->device_ = AudioDevice::Find(GetWorld());
    self->deviceLife_ = self->device_ != nullptr ? self->device_->Life() : nullptr;
    return device_;
}

VoiceParams AudioSource::Params() const {
    // Muting sends volume 0 but leaves volume_ alone, so unmuting brings the old volume back.
    return VoiceParams{mute_ ? 0.0f : volume_, pitch_, loop_, ignoreListenerPause_};
}

void AudioSource::SendParams() {
    // Nothing is sent while stopped, because Play hands over the full settings. A paused source
    // still counts as playing_ and gets them.
    if (!playing_ || voice_ == 0) return;
    if (AudioDevice* device = Device()) device->Backend().SetParams(voice_, Params());
}

void AudioSource::EndVoice() {
    if (playing_ && voice_ != 0) {
        if (AudioDevice* device = Device()) device->Backend().Stop(voice_);
    }
    voice_ = 0;
    playing_ = false;
    paused_ = false;
}

}  // namespace Engine
