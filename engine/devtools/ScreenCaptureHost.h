#pragma once
// The World's screen capture (a World system): the backend that can draw sets
// it; headless runs have none, and a capture then fails with a logged error.

#include <filesystem>

#include "engine/devtools/IScreenCapture.h"

namespace Engine {

class World;

class ScreenCaptureHost {
public:
    explicit ScreenCaptureHost(World&) {}

    // Not owned; the setter keeps it alive while set.
    void Set(IScreenCapture* capture) { capture_ = capture; }
    IScreenCapture* Get() const { return capture_; }
    // False with a logged error when there is no capture or it failed; never throws.
    [[nodiscard]] bool CaptureToPng(const std::filesystem::path& file, int sizeFactor);

private:
    IScreenCapture* capture_ = nullptr;
};

}  // namespace Engine
