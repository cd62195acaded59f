#pragma once
// The race's sounds through the game's audio controller.

#include "game/runner/model/IRunnerAudio.h"

namespace QuenbyKids::Runner::Models {

class RunnerAudio final : public IRunnerAudio {
public:
    void Play(std::string_view id, Brenk::StreamGroup group, float volume, bool loop) override;
    void Release(Brenk::StreamGroup group) override;
    float GroupVolume(Brenk::StreamGroup group) override;
};

}  // namespace QuenbyKids::Runner::Models
