#pragma once
// The screen the game draws on: size in pixels, density, orientation, safe area
// and the sleep time-out. The desktop backend sets the size from its window;
// headless runs keep what the options gave.

#include <cstdint>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Owned.h"

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Sleep time-out values as the engine names them.
enum class SleepTimeout { NeverSleep = -1, SystemSetting = -2 };

class Screen {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    float Dpi() const { return dpi_; }
    // Changing the size raises Resized(width, height).
    void SetSize(int width, int height);
    // Counts size changes, so placements resolved against the screen know when to resolve again.
    std::uint32_t SizeVersion() const { return sizeVersion_; }
    void SetDpi(float dpi) { dpi_ = dpi; }
    ScreenOrientation Orientation() const { return orientation_; }
    void SetOrientation(ScreenOrientation o) { orientation_ = o; }
    // Full screen unless set; in pixels from the bottom-left.
    Rect SafeArea() const;
    void SetSafeArea(Rect area) { safeArea_ = area; hasSafeArea_ = true; }
    int SleepTimeoutSetting() const { return sleepTimeout_; }
    void SetSleepTimeout(int value) { sleepTimeout_ = value; }

    Owned<Screen, Event<int, int>> Resized;

private:
    int width_ = 1280;
    int height_ = 720;
    std::uint32_t sizeVersion_ = 0;
    float dpi_ = 96.0f;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    Rect safeArea_{};
    bool hasSafeArea_ = false;
    int sleepTimeout_ = static_cast<int>(SleepTimeout::SystemSetting);
};

}  // namespace Engine
