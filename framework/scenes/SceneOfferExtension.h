#pragma once
// The completion step of an offer that interrupted a switch.

namespace Brenk {

class ISceneOffer;

class SceneOfferExtension {
public:
    // Hands the offer to the transition in progress; with none, makes the switch to
    // the scene the offer interrupted.
    static void CompleteOffer(ISceneOffer& offer);
};

}  // namespace Brenk
