#pragma once

namespace QuenbyKids::Molari::Core::Services {

// A nested pause counter over the engine's time scale, shared by screens and mini-games.
class IPauseService {
public:
    virtual ~IPauseService() = default;
    virtual void Pause() = 0;
    virtual void Unpause() = 0;
    virtual void Reset() = 0;
};

}  // namespace QuenbyKids::Molari::Core::Services
