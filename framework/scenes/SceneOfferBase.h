#pragma once
// Base of offers with a scene of their own. Asked during a transition from a
// listed scene (with the network reachable, at most once per interval of game
// time after its last completion), it shows through OnShow; when OnShow
// answers ShownNoAds the transition is redirected to the offer's scene, and
// the derived offer calls OnComplete when its scene is finished, which resumes
// the interrupted switch. Main thread only.

#include <limits>
#include <string>
#include <vector>

#include "framework/scenes/ISceneOffer.h"

namespace Brenk {

class SceneOfferBase : public ISceneOffer {
public:
    // Seconds of game time between two shows of one offer.
    static constexpr float default_interval = 65.0f;

    // ---- ISceneOffer
    // Nothing to show: no scenes listed, or the offer scene is null, empty, "None" or not in the build.
    bool IsEmpty() override;
    bool IsValid() override { return true; }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;

    // ---- Hooks
    // The network is reachable and `current_scene` is listed.
    virtual bool CanBeShown(const std::string& current_scene);
    virtual float Interval(const std::string& current_scene);
    // Shows the offer's content; ShownNoAds redirects the transition to OfferScene().
    virtual OfferReply OnShow(const std::string& current_scene);
    // Called by the derived offer when it is done: stores the time and resumes the switch.
    virtual void OnComplete();
    virtual OfferReply OnClose();

    bool IsDelayShowPassed(const std::string& current_scene);
    // True when the engine can load a scene of that name; otherwise logs why the offer is off.
    bool SceneExistInBuild(const std::string& scene_name);
    // The target of the transition in progress, else the current scene.
    static std::string target_scene();

    // Whether a transition to the scene it comes from may be offered.
    bool allowOnSameScene = false;

protected:
    // Game time of the last completion; the lowest value, so the first show is never held back.
    double last_show_time = std::numeric_limits<double>::lowest();
};

}  // namespace Brenk
