#pragma once
// The desktop's off-screen capture behind the World's capture host, so a visit's photo is a real file.

#include <filesystem>

#include "engine/core/World.h"
#include "engine/desktop/ScreenCapture.h"
#include "engine/devtools/ScreenCaptureHost.h"

namespace VisitTesting {

class DesktopCapture final : public Engine::IScreenCapture {
public:
    explicit DesktopCapture(Engine::World& world) : world_(world) {}
    bool CaptureToPng(const std::filesystem::path& file, int sizeFactor) override { return capture_.CaptureToPng(world_, file, sizeFactor); }

private:
    Engine::World& world_;
    Engine::ScreenCapture capture_;
};

}  // namespace VisitTesting
