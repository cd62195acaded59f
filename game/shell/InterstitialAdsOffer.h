#pragma once
// The game's transition interstitial. Its black list holds every scene the game
// uses, so it never shows at a transition; its other job is the unlock: the
// first time it is asked it starts a minute of real time (a tween, so pausing
// all tweens holds it), after which isUnlocked() tells the treatment that
// interstitials may be asked for.

#include "engine/tween/Tween.h"
#include "services/adsfacade/InterstitialAdsBaseOffer.h"

namespace Brenk::SceneManagement {

class InterstitialAdsOffer final : public ADS::Core::InterstitialAdsBaseOffer {
public:
    static constexpr float kUnlockSeconds = 60.0f;

    InterstitialAdsOffer();

    const std::set<std::string>* BlackList() override { return &not_allowed_interstitial; }
    bool CanBeShown(const std::string& current_scene) override;

    static bool isUnlocked() { return unlocked_; }
    // Tests of the mediators that ask for interstitials set the flag directly
    // instead of waiting out the minute; a static reset clears it.
    static void SetUnlocked(bool unlocked) { unlocked_ = unlocked; }
    // Registers the offer with the scene loader's marked types.
    static void Mark();
    static void ResetStatic();

private:
    std::set<std::string> not_allowed_interstitial;
    bool delayStarted_ = false;
    Engine::Tween _delay;
    static inline bool unlocked_ = false;
};

}  // namespace Brenk::SceneManagement
