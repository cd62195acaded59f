/*
 * Decides whether a promo interstitial may follow the scene being left, and requests it. TryShow
 * tests the scene first, then looks for a manager, a screen without a fullscreen ad and a ready
 * ad. Any failed test ends in Skipped.
 */
#include "services/adsfacade/PromoInterAdBaseOffer.h"

#include "engine/ads/IAdsManager.h"
#include "services/ads/AdsInterop.h"
#include "services/adsfacade/AdsManager.h"

namespace Brenk::ADS {

bool PromoInterAdBaseOffer::IsEmpty() {
    const std::set<std::string>* list = WhiteList();
    return list == nullptr || list->empty();
}

std::vector<std::string> PromoInterAdBaseOffer::ScenesList() {
    const std::set<std::string>* list = WhiteList();
    return list != nullptr ? std::vector<std::string>(list->begin(), list->end()) : std::vector<std::string>{};
}

bool PromoInterAdBaseOffer::CanBeShown(const std::string& current_scene) {
    // Both conditions outrank the list: a listed scene is still refused while an additional ad is
    // allowed.
    if (current_scene == "InitScene" || Core::AdsInterop::AllowAdditionalAd()) return false;
    const std::set<std::string>* list = WhiteList();
    return list != nullptr && list->contains(current_scene);
}

OfferReply PromoInterAdBaseOffer::TryShow(const std::string& current_scene, const std::string&) {
    if (!CanBeShown(current_scene)) return OfferReply::Skipped;
    Engine::IAdsManager* promo = AdsManager::Promo();
    if (promo == nullptr) {
        AdsManager::Log("Show Promo Interstitial failed. Promo Ads Manager bridge not initialized");
        return OfferReply::Skipped;
    }
    if (Core::AdsInterop::isFullscreenAdVisible()) {
        AdsManager::LogWarning("Show Promo Interstitial failed. Fullscreen Ad already visible");
        return OfferReply::Skipped;
    }
    // An ad that is not ready is skipped without a log line, unlike the two refusals above.
    if (!promo->IsReady(Engine::AdKind::Interstitial)) return OfferReply::Skipped;
    // Reached only when every test has passed, so a skipped attempt leaves no mark and makes no
    // OnShow call.
    AdsManager::MarkPromoInterstitialShown();
    AdsManager::Log("Call Show Promo Interstitial");
    promo->Show(Engine::AdKind::Interstitial);
    OnShow(current_scene);
    return OfferReply::ShowWithAds;
}

}  // namespace Brenk::ADS
