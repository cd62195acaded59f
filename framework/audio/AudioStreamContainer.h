#pragma once
// One audio group: a pool of sources under its persistent object
// "[<name>] AudioSources", its stored volume and mute, the solo rule and the
// stop and playing queries by clip name. Owned by the controller for the run.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/audio/PlayingSound.h"
#include "framework/services/AudioGroupSettings.h"
#include "framework/services/SafeEvent.h"

namespace Engine {
class AudioSource;
class GameObject;
}  // namespace Engine

namespace Brenk::Audio {

class AudioStream;

class AudioStreamContainer {
public:
    static constexpr std::string_view settings_volume_pref = "brenkgroupvolume";
    static constexpr std::string_view settings_muted_pref = "brenkgroupmuted";
    // From this many pooled streams on, each new one is reported in editor mode.
    static constexpr std::size_t kStreamWarningLimit = 15;

    AudioStreamContainer(const AudioGroupSettings& settings, std::string name);
    ~AudioStreamContainer();
    AudioStreamContainer(const AudioStreamContainer&) = delete;
    AudioStreamContainer& operator=(const AudioStreamContainer&) = delete;

    const std::string& Name() const { return stream_type_name_; }
    const AudioGroupSettings& Settings() const { return group_settings_; }

    // ---- Volume and mute
    float Volume() const { return volume_; }
    // Not stored.
    void Volume(float value) { SetVolume(value, false); }
    void SetVolume(float volume, bool save_prefs = false);
    // A fade in 0.2 s real-time steps; a duration <= 0 is the instant form.
    void SetVolume(float volume, float duration, bool save_prefs = false);
    bool IsFading() const { return fading_; }
    void Mute(bool param, bool save_prefs = false);
    bool IsMuted() const { return mute_; }
    bool IsMusicLike() const { return group_settings_.isMusicLike; }
    bool Solo() const { return solo_playing_; }
    void Solo(bool value) { solo_playing_ = value; }
    bool HandleTimeScale() const { return handle_time_scale_; }
    void HandleTimeScale(bool value);
    float VolumeMultiplierForStreams() const { return volume_ * group_settings_.volume_multiplier; }

    // ---- Stopping; counts as the stop handlers leave them
    int StopSound(std::string_view snd_name, float fade_duration = 0.0f);
    int StopSounds(float fade_duration = 0.0f);
    void Release() { StopSounds(0.0f); }

    // ---- Queries
    bool IsSoundPlaying(std::string_view snd_name, bool searchInWholeSequence = false);
    bool IsSoundPlayingAny();
    // A handle on the first stream playing the sound (whole lists searched); empty when none.
    PlayingSound GetPlaying(std::string_view snd_name) const;
    std::vector<PlayingSound> GetAllPlaying() const;

    // ---- Streams
    AudioStream& GetEmpty();
    // A stream on a caller's source; it leaves the list when it stops.
    AudioStream& StreamOn(Engine::AudioSource& source);
    // The solo rule, before each new sound of the group.
    void OnPrepareNewSound();
    void BindStream(AudioStream& stream);
    void UnbindStream(AudioStream& stream);
    const std::vector<AudioStream*>& Elements() const { return elements_; }
    Engine::GameObject* SourceParent() const { return src_parent_.Get(); }

    // ---- Events. A counter handler gets the sound name (empty: any or all) and may change the count.
    Engine::Owned<AudioStreamContainer, Engine::Event<std::string_view, int&>> OnSoundPlayingRequest;
    Engine::Owned<AudioStreamContainer, Engine::Event<std::string_view, int&>> OnStopSound;
    Engine::Owned<AudioStreamContainer, Engine::Event<float>> OnGroupVolumeChanged;
    SafeEventSink<bool>& OnGroupMuted() { return onGroupMuted_; }

private:
    void ApplyVolume();
    void RaiseCounter(bool stop, std::string_view name, int& count);
    void RaiseVolumeChanged(float value);
    void StoreVolume(float volume);
    Engine::Routine FadeRoutine(float target, float duration);

    std::string stream_type_name_;
    AudioGroupSettings group_settings_;
    Engine::Ref<Engine::GameObject> src_parent_;
    std::vector<std::shared_ptr<AudioStream>> owned_;
    std::vector<AudioStream*> elements_;
    float volume_ = 1.0f;
    bool handle_time_scale_ = false;
    bool mute_ = false;
    bool solo_playing_ = false;
    Engine::RoutineHandle fadeVolumeAction_;
    bool fading_ = false;
    SafeEvent<bool> onGroupMuted_;
};

}  // namespace Brenk::Audio
