/*
 * Offers an interstitial on a scene change: TryShow checks the scene being left with CanBeShown,
 * asks AdsManager to show the ad and reports the outcome.
 */
#include "services/adsfacade/InterstitialAdsBaseOffer.h"

#include "services/adsfacade/AdsManager.h"

namespace Brenk::ADS::Core {

std::vector<std::string> InterstitialAdsBaseOffer::ScenesList() {
    const std::set<std::string>* list = BlackList();
    // A std::set is sorted, so the names come out in order and without duplicates.
    return list != nullptr ? std::vector<std::string>(list->begin(), list->end()) : std::vector<std::string>{};
}

bool InterstitialAdsBaseOffer::CanBeShown(const std::string& current_scene) {
    if (current_scene == "InitScene") return false;
    const std::set<std::string>* list = BlackList();
    return list == nullptr || !list->contains(current_scene);
}

OfferReply InterstitialAdsBaseOffer::TryShow(const std::string& current_scene, const std::string&) {
    // The scene check comes first, so a barred scene makes no request to the ads manager; OnShow
    // runs only after Show succeeded.
    if (!CanBeShown(current_scene) || !AdsManager::Show(Engine::AdKind::Interstitial)) return OfferReply::Skipped;
    OnShow(current_scene);
    return OfferReply::ShowWithAds;
}

}  // namespace Brenk::ADS::Core
