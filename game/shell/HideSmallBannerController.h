#pragma once
// While any of these is enabled, the curtain's opening does not show the banner.

#include "engine/core/Component.h"

class HideSmallBannerController final : public Engine::Component {
public:
    static bool HideAllBanner() { return hideAllBanner; }
    static int CountOfHideController() { return countOfHideController; }
    static void ResetStatic();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline bool hideAllBanner = false;
    static inline int countOfHideController = 0;
};
