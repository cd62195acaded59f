#pragma once
// The banner of the SDK's main manager, visible on every scene.

#include "services/adsfacade/BaseBannerLifecycle.h"

namespace Brenk::ADS::Core {

class SmallBannerAdLifecycle : public BaseBannerLifecycle {
public:
    std::string_view Name() const override { return "SmallBannerAdLifecycle"; }

    void InternalShow() override;
    void InternalHide() override;
    bool IsInternalEnabled() override;
    bool IsVisibleOnScene(const std::string&) override { return true; }
};

}  // namespace Brenk::ADS::Core
