#pragma once
// An offer that only sets the device's sleep time-out at each transition:
// never in its listed scenes, 60 seconds elsewhere. It never redirects. An
// offer whose screen must never sleep sets that once when the offer list is
// built and stays out of the list.

#include <string>
#include <vector>

#include "framework/scenes/ISceneOffer.h"

namespace Brenk {

class SleeplessSceneBaseOffer : public ISceneOffer {
public:
    static constexpr int kSleepSeconds = 60;

    bool IsEmpty() override;
    bool IsValid() override;
    int priority() override { return 80; }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    std::string OfferScene() override { return {}; }

    // The screen never sleeps, whatever the scene.
    virtual bool IsNeverSleepScreen() { return false; }
    virtual bool IsNotSleep(const std::string& target_scene);

    // The device's sleep time-out: never, or 60 seconds.
    static void SetSleepTimeout(bool neverSleep);
};

}  // namespace Brenk
