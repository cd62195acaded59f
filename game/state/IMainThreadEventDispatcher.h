#pragma once

#include <functional>

namespace QuenbyKids::Molari::Core::Services {

// Runs actions queued from any thread on the engine's main thread.
class IMainThreadEventDispatcher {
public:
    virtual ~IMainThreadEventDispatcher() = default;
    // Callable from any thread.
    virtual void Dispatch(std::function<void()> action) = 0;
};

}  // namespace QuenbyKids::Molari::Core::Services
