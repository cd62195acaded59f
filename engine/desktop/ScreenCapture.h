#pragma once
// Screen capture: draws the world's current frame with the software renderer
// into an off-screen surface and writes it as a PNG. Needs no display and no
// window; works the same while a window is open. The size is the screen's
// times a whole factor, or any width and height (the frame is stretched to it).

#include <filesystem>

struct SDL_Surface;

namespace Engine {

class DrawResources;
class FrameRenderer;
class World;

class ScreenCapture {
public:
    // Draws with the given resources (the window's, so looks are drawn once), or with fresh ones
    // read from the world's resources folder when null; and with the given frame renderer (the
    // window's, so the capture has its background), or a default one.
    explicit ScreenCapture(DrawResources* resources = nullptr, FrameRenderer* frame = nullptr)
        : resources_(resources), frame_(frame) {}

    // The frame at width x height as a new surface (the caller frees it); null with a logged error.
    [[nodiscard]] SDL_Surface* Render(World& world, int width, int height);
    // Writes the frame as a PNG atomically; false (logged) when the size is bad or the file cannot be written.
    [[nodiscard]] bool CaptureToPng(World& world, const std::filesystem::path& file, int width, int height);
    // The screen's size times `sizeFactor` (1..8).
    [[nodiscard]] bool CaptureToPng(World& world, const std::filesystem::path& file, int sizeFactor = 1);

    // Largest side accepted, in pixels.
    static constexpr int kMaxSide = 8192;

private:
    DrawResources* resources_;
    FrameRenderer* frame_;
};

}  // namespace Engine
