/*
 * Runs one audio group: loads its volume and mute from preferences, hands out streams, and passes
 * volume, mute, time scale and stop requests on to them. owned_ keeps the streams alive until the
 * destructor, while elements_ is the raw list that the volume, mute, stop and query calls walk, so
 * a stream can leave that list and still exist for reuse. Streams receive volume_ times the
 * settings' multiplier, either at once or in steps from FadeRoutine. Stop calls and yes-or-no
 * playing queries may also let event handlers change a count, which then decides the result.
 */
#include "framework/audio/AudioStreamContainer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/AudioStream.h"
#include "framework/audio/StopRoutine.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"

namespace Brenk::Audio {
namespace {

// Steps that add up to the distance land on the target, not a rounding short of it.
float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself matters to FadeRoutine, which ends on an exact `volume_ == target`;
    // a sum that is off by a rounding error would not meet it.
    if (std::fabs(target - current) <= maxDelta + 1e-5f) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

// The name is moved into the member, so the body must read stream_type_name_, not `name`. It is
// also part of the preference keys: a group named "A" uses "brenkgroupvolumeA", and renaming a
// group loses its stored settings. With nothing stored, the group starts at full volume and
// unmuted.
AudioStreamContainer::AudioStreamContainer(const AudioGroupSettings& settings, std::string name)
    : stream_type_name_(std::move(name)), group_settings_(settings), solo_playing_(settings.isSoloGroup) {
    Engine::World& world = StaticState::World();
    const std::string volumeKey = std::string(settings_volume_pref) + stream_type_name_;
    const std::string muteKey = std::string(settings_muted_pref) + stream_type_name_;
    volume_ = world.Prefs().GetFloat(volumeKey, 1.0f);
    mute_ = world.Prefs().GetInt(muteKey, 0) == 1;
    Engine::GameObject& parent = world.CreateObject("[" + stream_type_name_ + "] AudioSources");
    world.Scenes().DontDestroyOnLoad(parent);
    src_parent_ = parent.SelfRef();
}

AudioStreamContainer::~AudioStreamContainer() {
    if (!StaticState::HasWorld()) return;
    // The fade routine works on this object's members, so it has to end before they do.
    StopRoutine(fadeVolumeAction_);
    // Streams first: their routines go before the sources they play on.
    elements_.clear();
    owned_.clear();
    if (Engine::GameObject* parent = src_parent_.Get()) StaticState::World().Destroy(*parent);
}

// ---- Volume and mute

void AudioStreamContainer::StoreVolume(float volume) {
    StaticState::World().Prefs().SetFloat(std::string(settings_volume_pref) + stream_type_name_, volume);
    NextFrameCall::SavePrefs();
}

// volume_ is assigned last, so streams get the new product as an argument, and a handler that
// reads Volume() during the event still sees the old level.
void AudioStreamContainer::SetVolume(float volume, bool save_prefs) {
    // A stored volume outside 0..1 would come back on every start.
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (save_prefs) StoreVolume(volume);
    for (AudioStream* stream : elements_) stream->OnGroupVolume(group_settings_.volume_multiplier * volume);
    RaiseVolumeChanged(group_settings_.volume_multiplier * volume);
    volume_ = volume;
}

void AudioStreamContainer::SetVolume(float volume, float duration, bool save_prefs) {
    if (duration <= 0.0f) {
        SetVolume(volume, save_prefs);
        return;
    }
    const float target = std::clamp(volume, 0.0f, 1.0f);
    // The clamped target is stored up front, so the preference does not follow the steps of the
    // fade.
    if (save_prefs) StoreVolume(target);
    StopRoutine(fadeVolumeAction_);
    // The first step runs inside Start and may already end the fade.
    fading_ = true;
    // If volume_ already equals the target, the routine clears fading_ before Start returns;
    // setting the flag after this call would leave it true with no fade running.
    fadeVolumeAction_ = CoroutineHandler::Start(FadeRoutine(target, duration));
}

Engine::Routine AudioStreamContainer::FadeRoutine(float target, float duration) {
    // The step is fixed from the volume at the start: one fifth of the distance per second of
    // duration. From 1.0 to 0.5 over 1 s it is 0.1, so five steps arrive, the first at once. With
    // a duration under 0.2 s the step exceeds the distance and the first one lands on the target.
    const float step = (1.0f / duration) * std::fabs(volume_ - target) * 0.2f;
    for (;;) {
        if (volume_ == target) {
            fading_ = false;
            co_return;
        }
        volume_ = MoveTowards(volume_, target, step);
        ApplyVolume();
        RaiseVolumeChanged(volume_ * group_settings_.volume_multiplier);
        // The wait also follows the last step, so fading_ stays true for one more interval after
        // the target is reached. In the five-step example that fills the full second.
        co_await Engine::WaitRealSeconds{0.2f};
    }
}

void AudioStreamContainer::ApplyVolume() {
    for (AudioStream* stream : elements_) stream->OnGroupVolume(VolumeMultiplierForStreams());
}

void AudioStreamContainer::Mute(bool param, bool save_prefs) {
    mute_ = param;
    if (save_prefs) {
        StaticState::World().Prefs().SetInt(std::string(settings_muted_pref) + stream_type_name_, param ? 1 : 0);
        NextFrameCall::SavePrefs();
    }
    for (AudioStream* stream : elements_) stream->OnGroupMute(param);
    onGroupMuted_.Invoke(param);
}

void AudioStreamContainer::HandleTimeScale(bool value) {
    handle_time_scale_ = value;
    // Pitch is applied again here so that sounds already started pick up the change; streams whose
    // source is gone are skipped.
    for (AudioStream* stream : elements_)
        if (stream->Source() != nullptr) stream->ApplyPitch();
}

void AudioStreamContainer::RaiseCounter(bool stop, std::string_view name, int& count) {
    // A throwing handler is logged and goes no further, so the caller still returns its count,
    // with whatever changes were made to it before the throw.
    try {
        if (stop)
            OnStopSound.Invoke(name, count);
        else
            OnSoundPlayingRequest.Invoke(name, count);
    } catch (...) {
        Utils::LogCurrentException("Audio group " + stream_type_name_);
    }
}

void AudioStreamContainer::RaiseVolumeChanged(float value) {
    try {
        OnGroupVolumeChanged.Invoke(value);
    } catch (...) {
        Utils::LogCurrentException("Audio group " + stream_type_name_);
    }
}

// ---- Stopping

int AudioStreamContainer::StopSound(std::string_view snd_name, float fade_duration) {
    if (snd_name.empty()) return 0;
    AudioControllerBase::LogMessage("StopSound " + std::string(snd_name) + " with fade " + std::to_string(fade_duration));
    int count = 0;
    // Stopping a caller-supplied stream takes it out of the list: walk a copy.
    const std::vector<AudioStream*> streams = elements_;
    for (AudioStream* stream : streams) {
        if (!stream->IsPlayingClip(snd_name, true)) continue;
        stream->Stop(fade_duration);
        ++count;
    }
    // Handlers run after the group's own streams were told to stop, and the value they leave in
    // count is what the caller gets. With a fade, the count covers streams that may still be
    // audible.
    RaiseCounter(true, snd_name, count);
    return count;
}

int AudioStreamContainer::StopSounds(float fade_duration) {
    int count = static_cast<int>(elements_.size());
    const std::vector<AudioStream*> streams = elements_;
    for (AudioStream* stream : streams) stream->Stop(fade_duration);
    RaiseCounter(true, {}, count);
    return count;
}

// ---- Queries

bool AudioStreamContainer::IsSoundPlaying(std::string_view snd_name, bool searchInWholeSequence) {
    if (snd_name.empty()) return false;
    for (AudioStream* stream : elements_)
        if (stream->IsPlayingClip(snd_name, searchInWholeSequence)) return true;
    int count = 0;
    // Handlers are asked only when no listed stream matches; leaving a count above zero makes the
    // answer true.
    RaiseCounter(false, snd_name, count);
    return count > 0;
}

bool AudioStreamContainer::IsSoundPlayingAny() {
    for (AudioStream* stream : elements_)
        if (stream->IsPlaying()) return true;
    int count = 0;
    RaiseCounter(false, {}, count);
    return count > 0;
}

PlayingSound AudioStreamContainer::GetPlaying(std::string_view snd_name) const {
    if (snd_name.empty()) return {};
    // shared_from_this needs a stream owned by a shared_ptr, which is why GetEmpty and StreamOn
    // create them with make_shared.
    for (AudioStream* stream : elements_)
        if (stream->IsPlayingClip(snd_name, true)) return PlayingSound::On(stream->shared_from_this());
    return {};
}

std::vector<PlayingSound> AudioStreamContainer::GetAllPlaying() const {
    std::vector<PlayingSound> out;
    for (AudioStream* stream : elements_)
        if (stream->IsPlaying()) out.push_back(PlayingSound::On(stream->shared_from_this()));
    return out;
}

// ---- Streams

AudioStream& AudioStreamContainer::GetEmpty() {
    // Only pooled streams are reused here; an idle stream on a caller's source must not be given
    // to an unrelated sound.
    for (AudioStream* stream : elements_)
        if (stream->IsPooled() && !stream->IsPlaying()) return *stream;
    AudioControllerBase::LogMessage("Creating new stream on group " + stream_type_name_);
    if (Utils::isEditor() && elements_.size() > kStreamWarningLimit) {
        std::string text = "Too many [" + std::to_string(elements_.size()) + "] sound streams are created for " +
                           stream_type_name_ +
                           " group.\nIt is recommended to take measures to reduce their number.\nList active streams now:\n";
        for (std::size_t i = 0; i < elements_.size(); ++i)
            if (elements_[i]->IsPooled() && elements_[i]->IsPlaying())
                text += std::to_string(i) + ". " + std::string(elements_[i]->GetClipName()) + "\n";
        AudioControllerBase::LogMessage(text, true);
    }
    Engine::GameObject* parent = src_parent_.Get();
    if (parent == nullptr) throw std::logic_error("Audio group " + stream_type_name_ + " lost its sources object");
    // Each pooled stream gets its own source component, all on the one persistent object, so
    // sounds of the group can overlap.
    auto& source = parent->AddComponent<Engine::AudioSource>();
    owned_.push_back(std::make_shared<AudioStream>(source, *this));
    return *owned_.back();
}

AudioStream& AudioStreamContainer::StreamOn(Engine::AudioSource& source) {
    // A caller's source keeps one stream for the run, not one per sound.
    for (auto& stream : owned_)
        if (stream->Source() == &source && !stream->IsPlaying()) {
            // A stopped stream on a caller's source has left the list, so it is bound again. The
            // check prevents a second entry, which would make it count twice and receive each call
            // twice.
            if (std::find(elements_.begin(), elements_.end(), stream.get()) == elements_.end())
                BindStream(*stream);
            return *stream;
        }
    owned_.push_back(std::make_shared<AudioStream>(source, *this));
    return *owned_.back();
}

void AudioStreamContainer::OnPrepareNewSound() {
    if (!solo_playing_) return;
    // The count starts from the whole list and drops by one for each stream spared because of its
    // completion listeners: with 4 listed and 1 spared, handlers receive 3.
    int count = static_cast<int>(elements_.size());
    const std::vector<AudioStream*> streams = elements_;
    for (AudioStream* stream : streams) {
        if (stream->HasCompleteListeners()) {
            --count;
            AudioControllerBase::LogMessage("[" + stream_type_name_ + "] Sound " + std::string(stream->GetClipName()) +
                                                " cannot be stopped due to SOLO playback, as it has listeners for OnComplete.",
                                            true);
        } else {
            stream->Stop(0.0f);
        }
    }
    RaiseCounter(true, {}, count);
}

void AudioStreamContainer::BindStream(AudioStream& stream) { elements_.push_back(&stream); }

// Removes each entry for the stream and does nothing if it is not listed. Ownership stays in
// owned_, so the stream is not destroyed here.
void AudioStreamContainer::UnbindStream(AudioStream& stream) {
    elements_.erase(std::remove(elements_.begin(), elements_.end(), &stream), elements_.end());
}

}  // namespace Brenk::Audio
