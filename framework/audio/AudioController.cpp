/*
 * Turns the game's calls, which name a StreamGroup, into requests and group calls of
 * AudioControllerBase. Each PlaySound builds a request, sets group, volume and loop on it and
 * starts it; the other methods look up the group's container and pass the call on. The class holds
 * no state of its own.
 */
#include "framework/audio/AudioController.h"

namespace Brenk {

using Audio::AudioControllerBase;
using Audio::PlayingSound;

PlayingSound AudioController::PlaySound(std::string_view snd_name, StreamGroup group, float volume_override, bool loop) {
    return AudioControllerBase::Play({snd_name}).Group(static_cast<int>(group)).Volume(volume_override).Loop(loop).Start();
}

PlayingSound AudioController::PlaySound(Audio::SoundClip clip, StreamGroup group, float volume_override, bool loop) {
    return AudioControllerBase::Play(std::vector<Audio::SoundClip>{std::move(clip)})
        .Group(static_cast<int>(group))
        .Volume(volume_override)
        .Loop(loop)
        .Start();
}

PlayingSound AudioController::PlaySound(std::vector<Audio::SoundClip> clips, StreamGroup group, std::vector<float> intervals,
                                        float volume_override, bool loop) {
    return AudioControllerBase::Play(std::move(clips))
        .Group(static_cast<int>(group))
        .Volume(volume_override)
        .Loop(loop)
        .Intervals(std::move(intervals))
        .Start();
}

PlayingSound AudioController::PlaySound(const std::vector<std::string>& snd_name, StreamGroup group, float interval,
                                        float volume_override, bool loop) {
    Audio::AudioHandler request = AudioControllerBase::Play(snd_name);
    request.Group(static_cast<int>(group)).Volume(volume_override).Loop(loop);
    // Play may have set intervals from pause entries already, so these go in through AddIntervals.
    // Three entries and an interval of 0.5 give {0.5, 0.5, 0.5}; 0 or less adds nothing.
    if (interval > 0.0f) request.AddIntervals(std::vector<float>(snd_name.size(), interval));
    return request.Start();
}

// A fade of 0, unlike the base overload, which takes the fade from its caller and searches all
// groups.
int AudioController::StopSound(std::string_view snd_name, StreamGroup group) { return GetGroup(group).StopSound(snd_name, 0.0f); }

bool AudioController::IsSoundPlaying(std::string_view snd_name, StreamGroup group) {
    return GetGroup(group).IsSoundPlaying(snd_name, false);
}

void AudioController::Release(StreamGroup group) { GetGroup(group).StopSounds(0.0f); }

// The enum's value is the index into the configured groups, so their order must match StreamGroup;
// an index without a group throws std::out_of_range.
Audio::AudioStreamContainer& AudioController::GetGroup(StreamGroup group) {
    return AudioControllerBase::GetGroup(static_cast<int>(group));
}

float AudioController::GetGroupVolume(StreamGroup group) { return GetGroup(group).Volume(); }

void AudioController::SetStreamsVolume(StreamGroup group, float volume) { GetGroup(group).Volume(volume); }

void AudioController::MuteStreams(StreamGroup group, bool param, bool save_settings) {
    GetGroup(group).Mute(param, save_settings);
}

}  // namespace Brenk
