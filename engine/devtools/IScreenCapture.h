#pragma once
// Writes the screen as a PNG: what a backend that can draw offers the game's
// developer tools. The frame is drawn at the screen's current size times a
// whole factor; set the screen size first to capture at another size.

#include <filesystem>

namespace Engine {

class IScreenCapture {
public:
    virtual ~IScreenCapture() = default;
    // False (and logged) when nothing was written.
    [[nodiscard]] virtual bool CaptureToPng(const std::filesystem::path& file, int sizeFactor) = 0;
};

}  // namespace Engine
