#pragma once
// A scene offer that shows an interstitial of the main ads manager while the
// screen is dark, unless the scene being left is on its black list (or is the
// start-up scene).

#include <set>
#include <string>
#include <vector>

#include "framework/scenes/ISceneOffer.h"

namespace Brenk::ADS::Core {

class InterstitialAdsBaseOffer : public ISceneOffer {
public:
    bool IsEmpty() override { return false; }
    bool IsValid() override { return true; }
    int priority() override { return -300; }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    std::vector<std::string> ScenesList() override;
    std::string OfferScene() override { return {}; }

    // The black list; none lets every scene show.
    virtual const std::set<std::string>* BlackList() = 0;
    virtual bool CanBeShown(const std::string& current_scene);
    virtual void OnShow(const std::string&) {}
};

}  // namespace Brenk::ADS::Core
