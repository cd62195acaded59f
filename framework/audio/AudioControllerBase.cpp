/*
 * Manages a World's sound: the master volume and pause, the configured groups, the lookup of clips
 * by name and the making of play requests. The shared values sit in one State per World, which
 * EnsureStarted fills on first use from the preferences and settings; calls for the master values
 * or the groups run it first. The Play calls return an AudioHandler, on which the caller sets
 * group, volume and loop before Start. Two scene loader callbacks stop sounds that are not
 * music-like and switch valid_play off and on around a load.
 */
#include "framework/audio/AudioControllerBase.h"

#include <charconv>
#include <memory>
#include <random>
#include <stdexcept>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/audio/AudioStream.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/ModuleLog.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"
#include "services/ads/AdsInterop.h"

namespace Brenk::Audio {
namespace {

using Loader = SceneManagement::SceneLoaderBase;

struct State {
    bool started = false;
    // False from the moment the screen is obscured until the load is more than half done, or until
    // IsValidPlay finds that no level is loading.
    bool valid_play = true;
    // Whether OnScreenObscured may act; ReleaseOnChangeScene switches it.
    bool obscuredHook = false;
    // Kept here too, so a World without an audio device still answers.
    float volume = 1.0f;
    bool paused = false;
    // The position is the group index. Held by pointer, so the addresses handed out by GetGroup
    // and GetGroups do not move with the vector; they end when ResetStatic replaces the State.
    std::vector<std::unique_ptr<AudioStreamContainer>> groups;
    // Not owned: it must outlive its use here. Null sends GetSound to the localization manager.
    ISoundLibrary* library = nullptr;
};

// One per World, in its framework state.
State& S() { return StaticState::Part<State>(); }

const ModuleLog& Log() {
    static const ModuleLog log("Audio", &BrenkSettings::AudioControllerDebug);
    return log;
}

// Null without a World or without an audio device, and callers must allow for both.
Engine::AudioListener* Listener() {
    if (!StaticState::HasWorld()) return nullptr;
    Engine::AudioDevice* device = Engine::AudioDevice::Find(StaticState::World());
    return device != nullptr ? &device->Listener() : nullptr;
}

// Pushes both master values from the State to the device. Callers change the State first, then
// call this.
void ApplyListener() {
    if (Engine::AudioListener* listener = Listener()) {
        listener->SetVolume(S().volume);
        listener->SetPaused(S().paused);
    }
}

}  // namespace

void AudioControllerBase::EnsureStarted() {
    State& s = S();
    if (s.started) return;
    // Set before the rest, so a call that comes back here during the setup returns at once instead
    // of starting twice.
    s.started = true;
    s.valid_play = true;
    s.volume = StaticState::World().Prefs().GetFloat(main_volume_settings_pref, 1.0f);
    s.paused = false;
    ApplyListener();
    // A master volume below 0.01 counts as silence for ads: 0.005 mutes them, 0.01 does not.
    ADS::Core::AdsInterop::setMuteSounds(s.volume < 0.01f);
    const auto& list = BrenkSettings::settings().audio_groups;
    s.groups.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        s.groups.push_back(std::make_unique<AudioStreamContainer>(
            list[i], AudioGroupSettings::GetDefaultNameGroup(static_cast<int>(i))));
    Loader::AddOnScreenObscured(Action(&AudioControllerBase::OnScreenObscured));
    s.obscuredHook = true;
    Loader::AddOnLoadProgressChange(Delegate<float>(&AudioControllerBase::OnLoadProgress));
}

// Destroys the groups and forgets the sound library along with the master values. The next
// EnsureStarted reads the volume from the preferences again.
void AudioControllerBase::ResetStatic() {
    if (StaticState::HasWorld()) S() = State{};
}

bool AudioControllerBase::IsStarted() {
    if (!StaticState::HasWorld()) return false;
    // Looks for the State without going through EnsureStarted, so asking does not start the audio.
    const State* s = StaticState::FindPart<State>();
    return s != nullptr && s->started;
}

// ---- Master

void AudioControllerBase::SetVolume(float volume, bool save_prefs) {
    EnsureStarted();
    S().volume = volume;
    ApplyListener();
    // An unsaved change reaches the listener only: the stored volume and the muting of ads stay as
    // they were.
    if (save_prefs) {
        StaticState::World().Prefs().SetFloat(main_volume_settings_pref, volume);
        NextFrameCall::SavePrefs();
        ADS::Core::AdsInterop::setMuteSounds(volume < 0.01f);
    }
}

float AudioControllerBase::GetVolume() {
    EnsureStarted();
    return S().volume;
}

void AudioControllerBase::Pause(bool param) {
    EnsureStarted();
    S().paused = param;
    ApplyListener();
}

bool AudioControllerBase::IsPaused() {
    EnsureStarted();
    return S().paused;
}

// ---- Groups

void AudioControllerBase::SetSoundsVolume(float volume, bool save_prefs) {
    for (AudioStreamContainer* group : GetGroups(false)) group->SetVolume(volume, save_prefs);
}

void AudioControllerBase::SetMusicVolume(float volume, bool save_prefs) {
    for (AudioStreamContainer* group : GetGroups(true)) group->SetVolume(volume, save_prefs);
}

void AudioControllerBase::MuteAllStreams(bool mute, bool save_prefs) {
    for (AudioStreamContainer* group : GetGroups()) group->Mute(mute, save_prefs);
}

bool AudioControllerBase::IsEnabledSounds() {
    // Only a master volume of exactly 0 counts as off here; otherwise one group that is not muted
    // is enough for true.
    if (GetVolume() == 0.0f) return false;
    for (AudioStreamContainer* group : GetGroups())
        if (!group->IsMuted()) return true;
    return false;
}

int AudioControllerBase::StopSound(std::string_view snd_name, float fade_duration) {
    int count = 0;
    for (AudioStreamContainer* group : GetGroups()) count += group->StopSound(snd_name, fade_duration);
    return count;
}

void AudioControllerBase::Release(bool leave_music) {
    for (AudioStreamContainer* group : GetGroups())
        if (!leave_music || !group->IsMusicLike()) group->StopSounds(0.0f);
}

// EnsureStarted comes first because it adds the callback itself. The callback is then removed
// before it may be added again, so enabling twice does not subscribe it twice. When disabled,
// sounds play on through a scene change, but OnLoadProgress still sets valid_play.
void AudioControllerBase::ReleaseOnChangeScene(bool enabled) {
    EnsureStarted();
    Loader::RemoveOnScreenObscured(Action(&AudioControllerBase::OnScreenObscured));
    S().obscuredHook = enabled;
    if (enabled) Loader::AddOnScreenObscured(Action(&AudioControllerBase::OnScreenObscured));
}

AudioStreamContainer& AudioControllerBase::GetGroup(int index) {
    EnsureStarted();
    auto& groups = S().groups;
    if (index < 0 || static_cast<std::size_t>(index) >= groups.size())
        throw std::out_of_range("Audio group " + std::to_string(index) + " is not configured");
    return *groups[static_cast<std::size_t>(index)];
}

std::size_t AudioControllerBase::GroupCount() {
    EnsureStarted();
    return S().groups.size();
}

std::vector<AudioStreamContainer*> AudioControllerBase::GetGroups() {
    EnsureStarted();
    std::vector<AudioStreamContainer*> out;
    // Plain pointers to groups the State owns: use them at once and do not keep them past
    // ResetStatic.
    for (auto& group : S().groups) out.push_back(group.get());
    return out;
}

std::vector<AudioStreamContainer*> AudioControllerBase::GetGroups(bool music_like) {
    EnsureStarted();
    std::vector<AudioStreamContainer*> out;
    for (auto& group : S().groups)
        if (group->IsMusicLike() == music_like) out.push_back(group.get());
    return out;
}

bool AudioControllerBase::IsSoundPlaying(std::string_view snd_name, bool searchInWholeSequence) {
    for (AudioStreamContainer* group : GetGroups())
        if (group->IsSoundPlaying(snd_name, searchInWholeSequence)) return true;
    return false;
}

bool AudioControllerBase::IsValidPlay() {
    EnsureStarted();
    State& s = S();
    // Repairs a flag left false when a load ended without reporting progress above one half;
    // without this, play would stay invalid until the next load.
    if (!s.valid_play && !Loader::IsLoadingLevel()) s.valid_play = true;
    return s.valid_play;
}

void AudioControllerBase::OnScreenObscured() {
    State& s = S();
    // Leaves valid_play alone too when the release on scene change is switched off.
    if (!s.obscuredHook) return;
    for (auto& group : s.groups)
        if (!group->IsMusicLike()) group->StopSounds(0.0f);
    s.valid_play = false;
}

// Exactly 0.5 is still too early; 0.51 makes play valid again.
void AudioControllerBase::OnLoadProgress(float progress) { S().valid_play = progress > 0.5f; }

// ---- Clips

void AudioControllerBase::SetSoundLibrary(ISoundLibrary* library) { S().library = library; }

SoundClip AudioControllerBase::GetSound(std::string_view snd_name) {
    // Voice lines follow the current language through the localization manager.
    if (S().library == nullptr) return LocalizationManager::GetSound(snd_name);
    return S().library->GetSound(snd_name);
}

// ---- Requests

AudioHandler AudioControllerBase::Play(std::vector<SoundClip> clips) {
    if (clips.empty()) {
        LogMessage("ArgumentNull - AudioClips can not be empty!", true);
        return AudioHandler{};
    }
    return AudioHandler(std::move(clips));
}

// Reads the seconds after the PAUSE prefix. The number must fill the whole rest: "1.5" gives 1.5,
// while "1.5s" or nothing at all returns false and leaves seconds unchanged.
bool AudioControllerBase::ParsePause(std::string_view entry, float& seconds) {
    if (!entry.starts_with(PAUSE)) return false;
    std::string_view rest = entry.substr(PAUSE.size());
    // from_chars reads the C locale's point whatever the process locale is.
    float value = 0.0f;
    const char* end = rest.data() + rest.size();
    auto [ptr, ec] = std::from_chars(rest.data(), end, value);
    if (ec != std::errc{} || ptr != end || rest.empty()) return false;
    seconds = value;
    return true;
}

AudioHandler AudioControllerBase::Play(const std::vector<std::string>& sound) {
    if (sound.empty()) {
        LogMessage("ArgumentNull - Audio clip names can not be empty!", true);
        return AudioHandler{};
    }
    // A single entry is always looked up as a sound, even if it starts with PAUSE. When it is not
    // found, the empty request is returned without a log line here.
    if (sound.size() == 1) {
        SoundClip clip = GetSound(sound.front());
        if (!clip) return AudioHandler{};
        return AudioHandler({std::move(clip)});
    }
    std::vector<SoundClip> clips;
    std::vector<float> intervals;
    float pending = 0.0f;
    // Pauses add up until the next sound that is found and become the interval before it. Sound a,
    // pauses of 0.5 and 1, then sound b give the intervals {0, 1.5}. A sound that is not found is
    // skipped and its pause carries over to the next one.
    for (const std::string& entry : sound) {
        if (entry.starts_with(PAUSE)) {
            float seconds = 0.0f;
            // A pause that cannot be read adds nothing, and is still not looked up as a sound.
            if (ParsePause(entry, seconds)) pending += seconds;
            continue;
        }
        if (SoundClip clip = GetSound(entry)) {
            intervals.push_back(pending);
            clips.push_back(std::move(clip));
            pending = 0.0f;
        }
    }
    // A pause after the last sound has no clip to precede, so the list of intervals becomes one
    // longer than the list of clips.
    if (pending > 0.0f) intervals.push_back(pending);
    if (clips.empty()) {
        LogMessage("No sound was found for a queue! Sound Names: " + Utils::ConvertToString(sound), true);
        return AudioHandler{};
    }
    AudioHandler request(std::move(clips));
    request.Intervals(std::move(intervals));
    return request;
}

AudioHandler AudioControllerBase::Play(std::initializer_list<std::string_view> sound) {
    std::vector<std::string> names;
    names.reserve(sound.size());
    for (std::string_view name : sound) names.emplace_back(name);
    return Play(names);
}

AudioHandler AudioControllerBase::PlayRandom(const std::vector<std::string>& sound) {
    // Play logs the empty list and returns an empty request. Going on would make size() - 1 wrap
    // around to a huge upper bound.
    if (sound.empty()) return Play(sound);
    std::uniform_int_distribution<std::size_t> pick(0, sound.size() - 1);
    return Play(std::vector<std::string>{sound[pick(Utils::Random())]});
}

AudioHandler AudioControllerBase::PlayRandom(const std::vector<SoundClip>& clips) {
    if (clips.empty()) return Play(clips);
    std::uniform_int_distribution<std::size_t> pick(0, clips.size() - 1);
    // The distribution includes both ends, so the index stays within the list. The pick goes to
    // Play as a list of one.
    return Play(std::vector<SoundClip>{clips[pick(Utils::Random())]});
}

// Duplicates are refused for music and voice. If the name is not found, the empty request still
// passes through the whole chain to Start.
PlayingSound AudioControllerBase::PlayMusic(std::string_view name, float volume, bool loop) {
    return Play({name}).Group(AudioGroupSettings::MUSIC).Volume(volume).AllowDuplicate(false).Loop(loop).Start();
}

PlayingSound AudioControllerBase::PlayMusic(SoundClip clip, float volume, bool loop) {
    return Play(std::vector<SoundClip>{std::move(clip)})
        .Group(AudioGroupSettings::MUSIC)
        .Volume(volume)
        .AllowDuplicate(false)
        .Loop(loop)
        .Start();
}

PlayingSound AudioControllerBase::PlayVoice(std::string_view snd_name, float volume_override, bool loop) {
    return Play({snd_name})
        .Group(AudioGroupSettings::VOICE)
        .Volume(volume_override)
        .AllowDuplicate(false)
        .Loop(loop)
        .Start();
}

// ---- Log

void AudioControllerBase::LogMessage(std::string_view msg, bool error) {
    if (error)
        Log().Error(msg);
    else
        Log().Info(msg);
}

std::string AudioControllerBase::logTag() { return Log().Prefix(); }

}  // namespace Brenk::Audio
