#pragma once
// The scene offer of a bundle tied to scenes: on the way into one of its scenes
// it queues the bundle's load for that transition; on the way out, with
// unloadOnOtherScenes, it unloads it. It never redirects or holds a transition.

#include "framework/scenes/ISceneOffer.h"

namespace Brenk::AssetBundles {

class ManagedBundle;

class ManagedBundleOffer final : public ISceneOffer {
public:
    // The bundle lives in the storage's settings for the whole run.
    explicit ManagedBundleOffer(ManagedBundle& bundle) : bundle_(bundle) {}

    bool IsEmpty() override;
    bool IsValid() override { return true; }
    int priority() override;
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    std::vector<std::string> ScenesList() override;
    std::string OfferScene() override;

private:
    ManagedBundle& bundle_;
};

}  // namespace Brenk::AssetBundles
