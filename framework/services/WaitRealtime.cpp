/*
 * Keeps an absolute end time on the unscaled clock, so nothing needs ticking: a check compares the
 * clock with it, and Reset moves it.
 */
#include "framework/services/WaitRealtime.h"

#include "engine/core/World.h"
#include "framework/services/StaticState.h"

namespace Brenk {

WaitRealtime::WaitRealtime(float delay)
    : waitTime_(StaticState::World().GetTime().unscaledTime + delay), delay_(delay) {}

bool WaitRealtime::KeepWaiting() const { return StaticState::World().GetTime().unscaledTime < waitTime_; }

void WaitRealtime::Reset() { waitTime_ = StaticState::World().GetTime().unscaledTime + delay_; }

}  // namespace Brenk
