#include "game/shell/ParentControlRequest.h"

#include <utility>

namespace QuenbyKids::Molari::Core {

void ParentControlRequest::Open(GuardedAction action, ParentControlCheckSignal& check) {
    pending_ = std::move(action);
    // The gate clears every listener after each result, so listen anew each time (kept once).
    check.AddListener(this, &ParentControlRequest::OnChecked);
}

void ParentControlRequest::OnChecked(bool passed) {
    GuardedAction action = std::move(pending_);
    pending_ = nullptr;
    if (passed && action) action();
}

}  // namespace QuenbyKids::Molari::Core
