#pragma once
// The sounds the race model makes, by stream group.

#include <string_view>

#include "framework/audio/StreamGroup.h"

namespace QuenbyKids::Runner::Models {

class IRunnerAudio {
public:
    virtual ~IRunnerAudio() = default;
    virtual void Play(std::string_view id, Brenk::StreamGroup group, float volume, bool loop) = 0;
    // Stops every sound of the group.
    virtual void Release(Brenk::StreamGroup group) = 0;
    virtual float GroupVolume(Brenk::StreamGroup group) = 0;
};

}  // namespace QuenbyKids::Runner::Models
