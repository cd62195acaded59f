#pragma once
// A scene offer that shows an interstitial of the promotional ads manager (made
// only when no ad type is enabled) when the scene being left is on its list.

#include <set>
#include <string>
#include <vector>

#include "framework/scenes/ISceneOffer.h"

namespace Brenk::ADS {

class PromoInterAdBaseOffer : public ISceneOffer {
public:
    bool IsEmpty() override;
    bool IsValid() override { return true; }
    int priority() override { return -290; }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    std::vector<std::string> ScenesList() override;
    std::string OfferScene() override { return {}; }

    // The scenes after which it may show; none or empty: never.
    virtual const std::set<std::string>* WhiteList() = 0;
    virtual bool CanBeShown(const std::string& current_scene);
    virtual void OnShow(const std::string&) {}
};

}  // namespace Brenk::ADS
