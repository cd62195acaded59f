#pragma once
// The game's banner lifecycle: no scene shows the banner by itself; screens ask
// for it through the facade (above all the curtain's controller).

#include "services/adsfacade/SmallBannerAdLifecycle.h"

namespace Brenk::ADS {

class SmallBannerLifecycle final : public Core::SmallBannerAdLifecycle {
public:
    std::string_view Name() const override { return "SmallBannerLifecycle"; }
    bool IsVisibleOnScene(const std::string&) override { return false; }

    // The game's load-time initialiser: passes AwakeStatic, then becomes the facade's lifecycle.
    static void StaticAwake();
};

}  // namespace Brenk::ADS
