#pragma once
// One size of the developer screenshots' list: width x height times a whole
// scale, in landscape (swapped for a portrait screen).

#include <string>

namespace Brenk::Utility {

struct ScreenResolution {
    int width = 0;
    int height = 0;
    int scale = 1;

    // Aspects further apart than this are refused while aspects are locked.
    static constexpr float kAspectLock = 0.1f;

    ScreenResolution() = default;
    ScreenResolution(int width, int height, int scale) : width(width), height(height), scale(scale) {}

    // "(<w>x<h>)" of the captured pixels.
    std::string ToString(bool isHorizontal) const;
    // Sets the screen to this size (oriented like the screen); false, with a warning, when the
    // aspects are locked and differ by more than kAspectLock.
    bool SetScreen(float screenAspect, bool isHorizontal, bool lock_aspects) const;
};

}  // namespace Brenk::Utility
