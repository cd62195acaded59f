/*
 * Reads the banner's visibility, size and position from AdsManager and passes them on through the
 * virtual BannerUpdated. Enabling the component pushes the current state once, then subscribes to
 * three facade events that all lead back to UpdateBannerPanel. Disabling removes the same three
 * subscriptions.
 */
#include "services/adsfacade/BannerListener.h"

#include "services/adsfacade/AdsManager.h"

namespace Brenk::ADS::Core {

Engine::Vec2 BannerListener::GetAnchor(Engine::BannerPosition position) {
    switch (position) {
        case Engine::BannerPosition::TopCenter: return {0.5f, 1.0f};
        case Engine::BannerPosition::TopLeft: return {0.0f, 1.0f};
        case Engine::BannerPosition::TopRight: return {1.0f, 1.0f};
        case Engine::BannerPosition::BottomCenter: return {0.5f, 0.0f};
        case Engine::BannerPosition::BottomLeft: return {0.0f, 0.0f};
        case Engine::BannerPosition::BottomRight: return {1.0f, 0.0f};
        default: return {0.0f, 0.0f};
    }
}

void BannerListener::BannerUpdated(Engine::Vec2, Engine::Vec2) {}

void BannerListener::UpdateBannerPanel() {
    if (AdsManager::GetBannerVisible()) {
        const auto [w, h] = AdsManager::GetBannerSizeInPX();
        BannerUpdated({w, h}, GetAnchor(AdsManager::GetAdPos()));
        return;
    }
    BannerUpdated({0.0f, 0.0f}, GetAnchor(Engine::BannerPosition::BottomCenter));
}

// The flag is ignored, since UpdateBannerPanel asks the facade for the state itself.
void BannerListener::OnAdsEnabled(bool) { UpdateBannerPanel(); }

void BannerListener::OnEnable() {
    // Events raised while the component was disabled were missed, so the state is read afresh
    // here.
    UpdateBannerPanel();
    AdsManager::OnAdsEnabled().Add(Delegate<bool>::Bind<&BannerListener::OnAdsEnabled>(*this));
    AdsManager::OnBannerHidden().Add(Action::Bind<&BannerListener::UpdateBannerPanel>(*this));
    AdsManager::OnBannerShown().Add(Action::Bind<&BannerListener::UpdateBannerPanel>(*this));
}

void BannerListener::OnDisable() {
    // Each delegate is rebuilt from the same method and object that OnEnable added; keep the two
    // lists in step.
    AdsManager::OnAdsEnabled().Remove(Delegate<bool>::Bind<&BannerListener::OnAdsEnabled>(*this));
    AdsManager::OnBannerHidden().Remove(Action::Bind<&BannerListener::UpdateBannerPanel>(*this));
    AdsManager::OnBannerShown().Remove(Action::Bind<&BannerListener::UpdateBannerPanel>(*this));
}

}  // namespace Brenk::ADS::Core
