#pragma once
// The framework's audio core: the audio groups of the project settings, the
// master volume and pause (the listener), the play gate around scene
// transitions and the request entry points. Static; built on first use, once
// per World.
//
// Gate: when a transition covers the screen every group that is not music-like
// stops at once and new sounds are refused until load progress passes 0.5, or
// until no transition is current any more.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "framework/audio/AudioHandler.h"
#include "framework/audio/AudioStreamContainer.h"
#include "framework/audio/ISoundLibrary.h"

namespace Brenk::Audio {

class AudioControllerBase {
public:
    static constexpr std::string_view main_volume_settings_pref = "BrenkMainVolume";
    static constexpr std::string_view PAUSE = "||";

    // ---- Master
    static void SetVolume(float volume, bool save_prefs = false);
    static float GetVolume();
    static void Mute(bool main_mute, bool save_prefs = false) { SetVolume(main_mute ? 0.0f : 1.0f, save_prefs); }
    static bool IsMuted() { return GetVolume() == 0.0f; }
    static void Pause(bool param);
    static bool IsPaused();

    // ---- Groups
    static void SetSoundsVolume(float volume, bool save_prefs = false);
    static void SetMusicVolume(float volume, bool save_prefs = false);
    static void MuteAllStreams(bool mute, bool save_prefs = false);
    static void EnableSounds(bool enable, bool save_prefs = false) { MuteAllStreams(!enable, save_prefs); }
    static bool IsEnabledSounds();
    static int StopSound(std::string_view snd_name, float fade_duration = 0.0f);
    static void Release(bool leave_music = false);
    static void ReleaseOnChangeScene(bool enabled);
    // An index outside the groups is a caller error (checked: throws std::out_of_range).
    static AudioStreamContainer& GetGroup(int index);
    static std::size_t GroupCount();
    static std::vector<AudioStreamContainer*> GetGroups();
    static std::vector<AudioStreamContainer*> GetGroups(bool music_like);
    static bool IsSoundPlaying(std::string_view snd_name, bool searchInWholeSequence = false);
    static bool IsValidPlay();

    // ---- Clips
    // Where clip names are looked up instead of the localization manager; not owned.
    static void SetSoundLibrary(ISoundLibrary* library);
    static SoundClip GetSound(std::string_view snd_name);

    // ---- Requests
    static AudioHandler Play(std::vector<SoundClip> clips);
    // Names, and "||<seconds>" pauses between them.
    static AudioHandler Play(const std::vector<std::string>& sound);
    static AudioHandler Play(std::initializer_list<std::string_view> sound);
    static AudioHandler PlayRandom(const std::vector<std::string>& sound);
    static AudioHandler PlayRandom(const std::vector<SoundClip>& clips);
    // Refuse duplicates: a second call joins the sound already playing.
    static PlayingSound PlayMusic(std::string_view name, float volume = 1.0f, bool loop = true);
    static PlayingSound PlayMusic(SoundClip clip, float volume = 1.0f, bool loop = true);
    static PlayingSound PlayVoice(std::string_view snd_name, float volume_override = 1.0f, bool loop = false);

    // A "||" entry's seconds, read with a point decimal whatever the locale; false when it is none.
    static bool ParsePause(std::string_view entry, float& seconds);

    static void LogMessage(std::string_view msg, bool error = false);
    static std::string logTag();
    static void ResetStatic();
    // The groups are built (the first use of the audio came); asking never builds them.
    static bool IsStarted();

private:
    static void EnsureStarted();
    static void OnScreenObscured();
    static void OnLoadProgress(float progress);
};

}  // namespace Brenk::Audio
