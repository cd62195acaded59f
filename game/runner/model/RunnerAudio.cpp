/*
 * Forwards the race's sound calls to the static AudioController and keeps no state of its own, so
 * releasing a group acts on that shared controller.
 */
#include "game/runner/model/RunnerAudio.h"

#include "framework/audio/AudioController.h"

namespace QuenbyKids::Runner::Models {

void RunnerAudio::Play(std::string_view id, Brenk::StreamGroup group, float volume, bool loop) {
    Brenk::AudioController::PlaySound(id, group, volume, loop);
}

void RunnerAudio::Release(Brenk::StreamGroup group) { Brenk::AudioController::Release(group); }

float RunnerAudio::GroupVolume(Brenk::StreamGroup group) { return Brenk::AudioController::GetGroupVolume(group); }

}  // namespace QuenbyKids::Runner::Models
