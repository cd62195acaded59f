#pragma once
// The game's sleep offer: this game's screen never sleeps, so building the
// offer list sets the time-out to never once and the offer is never listed.

#include <string>
#include <vector>

#include "framework/scenes/SleeplessSceneBaseOffer.h"

namespace Brenk {

class SleeplessSceneOffer final : public SleeplessSceneBaseOffer {
public:
    static constexpr const char* kMarkName = "Brenk.SleeplessSceneOffer";

    std::vector<std::string> ScenesList() override { return slepless_scenes; }
    bool IsNeverSleepScreen() override { return true; }

    std::vector<std::string> slepless_scenes;
};

}  // namespace Brenk
