/*
 * Does its work as a side effect of the offer queries: IsEmpty, IsValid and TryShow may each set
 * the sleep time-out while they answer. TryShow replies Skipped in every case, so the transition
 * goes on.
 */
#include "framework/scenes/SleeplessSceneBaseOffer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "framework/services/StaticState.h"

namespace Brenk {

bool SleeplessSceneBaseOffer::IsEmpty() {
    if (IsNeverSleepScreen()) {
        SetSleepTimeout(true);
        return true;
    }
    return ScenesList().empty();
}

bool SleeplessSceneBaseOffer::IsValid() {
    if (!ScenesList().empty()) return true;
    SetSleepTimeout(false);
    return false;
}

OfferReply SleeplessSceneBaseOffer::TryShow(const std::string& current_scene, const std::string& target_scene) {
    // A switch to the same scene leaves the time-out alone. With "Game" listed, Menu to Game sets
    // never and Game to Menu sets 60 seconds.
    if (target_scene != current_scene) SetSleepTimeout(IsNotSleep(target_scene));
    return OfferReply::Skipped;
}

bool SleeplessSceneBaseOffer::IsNotSleep(const std::string& target_scene) {
    const std::vector<std::string> scenes = ScenesList();
    return std::find(scenes.begin(), scenes.end(), target_scene) != scenes.end();
}

void SleeplessSceneBaseOffer::SetSleepTimeout(bool neverSleep) {
    StaticState::World().GetScreen().SetSleepTimeout(
        neverSleep ? static_cast<int>(Engine::SleepTimeout::NeverSleep) : kSleepSeconds);
}

}  // namespace Brenk
