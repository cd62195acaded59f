#pragma once
// The game's way to play sound: every call names its group and starts at once.
// Duplicates are allowed here, unlike PlayMusic and PlayVoice of the core.

#include <string>
#include <string_view>
#include <vector>

#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/StreamGroup.h"

namespace Brenk {

class AudioController : public Audio::AudioControllerBase {
public:
    static Audio::PlayingSound PlaySound(std::string_view snd_name, StreamGroup group = StreamGroup::FX,
                                         float volume_override = 1.0f, bool loop = false);
    static Audio::PlayingSound PlaySound(Audio::SoundClip clip, StreamGroup group = StreamGroup::FX,
                                         float volume_override = 1.0f, bool loop = false);
    static Audio::PlayingSound PlaySound(std::vector<Audio::SoundClip> clips, StreamGroup group,
                                         std::vector<float> intervals, float volume_override = 1.0f, bool loop = false);
    // Names with "||" pauses; an interval > 0 adds that pause before each entry.
    static Audio::PlayingSound PlaySound(const std::vector<std::string>& snd_name, StreamGroup group,
                                         float interval = 0.0f, float volume_override = 1.0f, bool loop = false);
    using Audio::AudioControllerBase::StopSound;
    static int StopSound(std::string_view snd_name, StreamGroup group);
    using Audio::AudioControllerBase::IsSoundPlaying;
    static bool IsSoundPlaying(std::string_view snd_name, StreamGroup group);
    using Audio::AudioControllerBase::Release;
    static void Release(StreamGroup group);
    static Audio::AudioStreamContainer& GetGroup(StreamGroup group);
    static float GetGroupVolume(StreamGroup group);
    // For this run only: the stored volume stays.
    static void SetStreamsVolume(StreamGroup group, float volume);
    static void MuteStreams(StreamGroup group, bool param, bool save_settings = false);
};

}  // namespace Brenk
