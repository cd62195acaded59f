#pragma once
// Tells a component where the banner is: its size in pixels and the screen
// anchor of its edge, again whenever ads are switched or the banner shows or
// hides. A hidden banner reports size (0, 0) at the bottom centre.

#include "engine/ads/AdTypes.h"
#include "engine/core/Component.h"
#include "engine/base/Math.h"

namespace Brenk::ADS::Core {

class BannerListener : public Engine::Component {
public:
    // The screen-fraction anchor of the banner's edge; (0, 0) for an unknown position.
    static Engine::Vec2 GetAnchor(Engine::BannerPosition position);

    void UpdateBannerPanel();

protected:
    virtual void BannerUpdated(Engine::Vec2 sz, Engine::Vec2 anchor);
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAdsEnabled(bool enabled);
};

}  // namespace Brenk::ADS::Core
