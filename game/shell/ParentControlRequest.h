#pragma once
// The one action waiting behind the parental gate. A newer request replaces the
// waiting one; the gate's result takes it out, so it runs at most once, and only
// on a pass. Closing the gate without a result drops it.

#include <memory>

#include "game/shell/GameSignals.h"
#include "game/shell/SignalPayloads.h"

namespace QuenbyKids::Molari::Core {

class ParentControlRequest final {
public:
    // Keeps the action and listens for the gate's next result.
    void Open(GuardedAction action, ParentControlCheckSignal& check);
    void Drop() { pending_ = nullptr; }
    bool IsPending() const { return static_cast<bool>(pending_); }
    // The gate's result: the waiting action leaves, and runs when the gate was passed.
    void OnChecked(bool passed);

private:
    GuardedAction pending_;
};

}  // namespace QuenbyKids::Molari::Core
