#pragma once
// The developer screenshots' capture on the desktop: the engine's screen
// capture of the World's current frame, drawn with the window's looks.

#include <filesystem>

#include "engine/desktop/ScreenCapture.h"
#include "engine/devtools/IScreenCapture.h"

namespace Engine {
class World;
}

namespace App {

class DeveloperCapture final : public Engine::IScreenCapture {
public:
    DeveloperCapture(Engine::World& world, Engine::DrawResources* resources, Engine::FrameRenderer* frame)
        : world_(world), capture_(resources, frame) {}
    bool CaptureToPng(const std::filesystem::path& file, int sizeFactor) override;

private:
    Engine::World& world_;
    Engine::ScreenCapture capture_;
};

}  // namespace App
