#pragma once
// A banner that never reaches a network: it only keeps what the last request wanted, which
// a test reads through ShouldVisible().

#include <string>
#include <string_view>

#include "services/adsfacade/BaseBannerLifecycle.h"

namespace AdsTests {

class QuietBanner final : public Brenk::ADS::Core::BaseBannerLifecycle {
public:
    std::string_view Name() const override { return "QuietBanner"; }
    void InternalShow() override {}
    void InternalHide() override {}
    bool IsInternalEnabled() override { return false; }
    bool IsVisibleOnScene(const std::string&) override { return true; }
};

}  // namespace AdsTests
