#pragma once
// The game's window on the desktop: an SDL window (resizable, 1280 x 720 by
// default) with a renderer, the frame loop that feeds SDL events into the
// engine and ticks the World with the real time passed, at the display's rate
// whether or not the present waits for it. A frame is drawn and presented only
// when it would look different (something drawn changed, or the window was
// exposed or resized); otherwise the loop sleeps until the next frame is due.
// The window's drawable size is the engine's screen size.

#include <memory>
#include <string>

#include "engine/desktop/FramePacer.h"
#include "engine/desktop/FrameRenderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Engine {

class DrawResources;
class IWindowOverlay;
class Painter;
class SdlEventTranslator;
class World;

struct WindowOptions {
    std::string title = "Molari";
    int width = 1280;
    int height = 720;
    bool softwareRenderer = false;  // the software renderer even when a GPU one exists
    bool vsync = true;
};

class DesktopWindow {
public:
    // True when the environment names a display ($DISPLAY or $WAYLAND_DISPLAY).
    static bool DisplayNamed();

    // Opens the window; throws std::runtime_error with SDL's reason when video cannot start.
    DesktopWindow(World& world, DrawResources& resources, WindowOptions options = {});
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Handles the events waiting: input, focus, minimise, resize, close.
    void PumpEvents();
    // Draws the World's current frame and shows it.
    void Present();
    // Frames of events, Tick(real dt) and drawing what changed until a quit is asked for or
    // `maxFrames` have run (0: no limit). Returns the frames run.
    int Run(int maxFrames = 0);
    // Frames Run drew and presented so far.
    int PresentedFrames() const { return presented_; }

    FrameRenderer& Renderer() { return frame_; }
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* SdlRenderer() const { return renderer_; }
    // Drawn over each frame and fed events first (not owned; null: none).
    void SetOverlay(IWindowOverlay* overlay) { overlay_ = overlay; }

private:
    void SyncSize();
    // The refresh rate of the display the window is on.
    void ReadDisplayRate();

    World& world_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<SdlEventTranslator> events_;
    FrameRenderer frame_;
    FramePacer pacer_;
    int presented_ = 0;
    IWindowOverlay* overlay_ = nullptr;
};

}  // namespace Engine
