/*
 * Applies size changes and derives the default safe area from the current size.
 */
#include "engine/platform/Screen.h"

namespace Engine {

void Screen::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // Size and version change before the event, so listeners already read the new values.
    ++sizeVersion_;
    Resized.Invoke(width, height);
}

Rect Screen::SafeArea() const {
    if (hasSafeArea_) return safeArea_;
    return {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
}

}  // namespace Engine
