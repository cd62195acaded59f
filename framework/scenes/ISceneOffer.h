#pragma once
// Something asked at every scene transition, once the screen is covered,
// whether it wants to act: go on silently, redirect to a scene of its own, or
// show a fullscreen ad the transition waits for.

#include <string>
#include <vector>

#include "framework/scenes/OfferReply.h"

namespace Brenk {

class ISceneOffer {
public:
    virtual ~ISceneOffer() = default;
    // Nothing to do in this build: never listed.
    virtual bool IsEmpty() = 0;
    // Still wanted; an invalid offer is dropped when the loader meets it.
    virtual bool IsValid() = 0;
    // Higher is asked first.
    virtual int priority() = 0;
    virtual OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) = 0;
    virtual std::vector<std::string> ScenesList() = 0;
    // The offer's own scene; empty when it has none.
    virtual std::string OfferScene() = 0;
};

}  // namespace Brenk
