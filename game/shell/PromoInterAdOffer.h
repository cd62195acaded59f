#pragma once
// The game's promotional interstitial offer: its list is empty, so it never takes part.

#include "services/adsfacade/PromoInterAdBaseOffer.h"

namespace Brenk::SceneManagement {

class PromoInterAdOffer final : public ADS::PromoInterAdBaseOffer {
public:
    const std::set<std::string>* WhiteList() override { return &showInterAfterScenes; }
    // Registers the offer with the scene loader's marked types.
    static void Mark();

    std::set<std::string> showInterAfterScenes;
};

}  // namespace Brenk::SceneManagement
