/*
 * Turns one list entry into the pixel size for a file name and into a screen size. The scale
 * counts only in the first, since the capture call applies it itself.
 */
#include "services/devtools/ScreenResolution.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "framework/services/StaticState.h"

namespace Brenk::Utility {

std::string ScreenResolution::ToString(bool isHorizontal) const {
    const int w = width * scale;
    const int h = height * scale;
    return isHorizontal ? fmt::format("({0}x{1})", w, h) : fmt::format("({0}x{1})", h, w);
}

bool ScreenResolution::SetScreen(float screenAspect, bool isHorizontal, bool lock_aspects) const {
    // Unscaled: 1280x720 at scale 2 on a portrait screen sets 720x1280, while ToString gives
    // (1440x2560).
    const int w = isHorizontal ? width : height;
    const int h = isHorizontal ? height : width;
    if (w <= 0 || h <= 0) return false;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    // A 1920x1080 entry on a 4:3 screen differs by 1.78 - 1.33, about 0.44, and is refused.
    if (lock_aspects && std::fabs(aspect - screenAspect) > kAspectLock) {
        Engine::Log::Warning(fmt::format("The current aspect ratio[{0}] is too different from the required ({1}x{2})[{3}]",
                                         screenAspect, w, h, aspect));
        return false;
    }
    StaticState::World().GetScreen().SetSize(w, h);
    return true;
}

}  // namespace Brenk::Utility
