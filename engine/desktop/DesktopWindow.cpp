/*
 * Opens an SDL window and renderer, then runs the loop that turns waiting events into engine
 * input, ticks the World and presents what changed. Run pumps events first, ticks with the
 * measured time, lets frame_ decide whether anything needs drawing, then sleeps for as long as
 * pacer_ says. PumpEvents and Run meet in frame_: an event that loses the picture invalidates it,
 * and the next DrawIfChanged then draws. SyncSize carries the drawable size into the engine's
 * screen.
 */
#include "engine/desktop/DesktopWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/desktop/DrawResources.h"
#include "engine/desktop/IWindowOverlay.h"
#include "engine/desktop/Painter.h"
#include "engine/desktop/SdlEventTranslator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace Engine {

// Only the variables are read, no connection is tried. A variable set to an empty string counts as
// not set.
bool DesktopWindow::DisplayNamed() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (w != nullptr && *w != '\0');
}

// A constructor that throws does not get its destructor run, so each failure below closes by hand
// what was opened before it, last opened first.
DesktopWindow::DesktopWindow(World& world, DrawResources& resources, WindowOptions options)
    : world_(world), options_(std::move(options)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video did not start: ") + SDL_GetError());
    // With the named display unreachable SDL falls back to a driver that shows nothing; that is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A driver that shows nothing is accepted only when SDL_VIDEODRIVER asked for that very one:
    // "dummy" asked for and running opens the window, "dummy" running with the variable unset is
    // refused.
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("the display cannot be reached (SDL fell back to its '" + driver + "' video driver)");
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        // Copied before the clean-up, whose SDL calls may replace the error text.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no window: " + why);
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    Uint32 flags = options_.softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (options_.vsync && !options_.softwareRenderer) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // Without an accelerated renderer the software one is tried before giving up. This second try
    // asks for no vsync, so the pacer alone spaces the frames.
    if (renderer_ == nullptr && !options_.softwareRenderer) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no renderer: " + why);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Has to come before the log line, which works out the frame rate from the pacer's period.
    ReadDisplayRate();
    Log::Info(std::string("window: ") + std::to_string(options_.width) + "x" + std::to_string(options_.height) + ", renderer " +
              (info.name != nullptr ? info.name : "?") + ", " + std::to_string(std::lround(1.0 / pacer_.Period())) + " frames a second");
    painter_ = std::make_unique<Painter>(renderer_, resources.Sprites(), resources.Texts());
    events_ = std::make_unique<SdlEventTranslator>(world_);
    // Comes last because it hands the pixel scale to events_, which must exist by then.
    SyncSize();
}

DesktopWindow::~DesktopWindow() {
    painter_.reset();  // textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::SyncSize() {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    // Pixels per window point: a window 1280 points wide with 2560 drawable pixels gives 2. The
    // max keeps a window size of 0 from dividing by zero.
    events_->SetPixelScale(static_cast<float>(pw) / static_cast<float>(std::max(1, ww)),
                           static_cast<float>(ph) / static_cast<float>(std::max(1, wh)));
    if (pw != world_.GetScreen().Width() || ph != world_.GetScreen().Height()) world_.GetScreen().SetSize(pw, ph);
}

void DesktopWindow::ReadDisplayRate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // When the display or its mode can't be read the rate passed is 0, which the pacer counts as
    // 60 a second.
    pacer_.SetRate(display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
}

void DesktopWindow::PumpEvents() {
    // The screen's sleep time-out: "never" holds the desktop's screen saver off.
    const bool keepAwake = world_.GetScreen().SleepTimeoutSetting() == static_cast<int>(SleepTimeout::NeverSleep);
    // Equal values mean the saver is in the wrong state: enabled though the game wants to stay
    // awake, or disabled though it doesn't. Otherwise SDL is left alone.
    if (keepAwake == (SDL_IsScreenSaverEnabled() == SDL_TRUE)) {
        if (keepAwake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    events_->BeginEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SyncSize();  // the drawable size, which differs from the event's points on HiDPI screens
            frame_.Invalidate();
            // A size change ends here: neither the overlay nor the translator is fed it.
            continue;
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) ReadDisplayRate();
        // What the window showed may be gone: draw it again even though nothing changed.
        if ((e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                                           e.window.event == SDL_WINDOWEVENT_RESTORED)) ||
            e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
            frame_.Invalidate();
        // An overlay that returns true keeps the event from the game.
        if (overlay_ != nullptr && overlay_->Feed(e)) continue;
        events_->Feed(e);
    }
}

// Draws even when nothing changed, and leaves presented_ and the values DrawIfChanged compares as
// they were.
void DesktopWindow::Present() {
    frame_.Draw(world_, *painter_);
    if (overlay_ != nullptr && overlay_->Active()) overlay_->Render();
    SDL_RenderPresent(renderer_);
}

int DesktopWindow::Run(int maxFrames) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    while ((maxFrames == 0 || frames < maxFrames) && !world_.GetApplication().QuitRequested()) {
        PumpEvents();
        // A quit asked for by an event just handled stops the loop before another tick, and that
        // pass is not counted.
        if (world_.GetApplication().QuitRequested()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        // The time runs from tick to tick, so the drawing and sleeping in between are part of it.
        world_.Tick(static_cast<float>(static_cast<double>(now - last) / frequency));
        last = now;
        // The overlay may change every frame: while it shows, every frame is drawn.
        const bool overlay = overlay_ != nullptr && overlay_->Active();
        if (overlay) frame_.Invalidate();
        if (frame_.DrawIfChanged(world_, *painter_)) {
            if (overlay) overlay_->Render();
            SDL_RenderPresent(renderer_);
            ++presented_;
        }
        // Counts passes whether or not they drew, so a still scene reaches maxFrames too.
        ++frames;
        const double wait = pacer_.WaitAfterFrame(static_cast<double>(SDL_GetPerformanceCounter()) / frequency);
        if (world_.GetApplication().IsPaused()) {
            SDL_Delay(50);  // minimised: nothing to show, keep the processor free
        } else if (wait >= 0.001) {
            // With 0.0123 s left this sleeps 12 ms.
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));  // whole milliseconds; the schedule takes back the rest
        }
    }
    return frames;
}

}  // namespace Engine
