#pragma once
// Content that must be loaded before a scene can use it, queued with the scene
// loader for the next transition: the transition runs its step routine to the
// end while the screen is covered. Disposing one marks it done.

#include <string>

#include "engine/routines/Routine.h"

namespace Brenk {

class ILoadable {
public:
    virtual ~ILoadable() = default;
    virtual std::string identifier() const = 0;
    virtual bool isDone() const = 0;
    // 0 to 1.
    virtual float progress() const = 0;
    // The byte count of a download ("1.5/3.25 Mb"); empty when there is nothing to show.
    virtual std::string GetProgressBytesString() const = 0;
    // The routine that loads it (an empty one when it has nothing to do).
    virtual Engine::Routine GetEnumerator() = 0;
    virtual void Dispose() = 0;
};

}  // namespace Brenk
