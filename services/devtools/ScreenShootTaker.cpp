/*
 * Writes PNG screenshots on two keys: one captures the screen as it is, the other walks the
 * resolution list, resizing the screen for each accepted entry and putting the old size back at
 * the end. The walk runs as a routine over several frames, and canGetShot_ keeps a second walk
 * from starting until it is done. Both paths share ShotName and Capture.
 */
#include "services/devtools/ScreenShootTaker.h"

#include <chrono>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/devtools/ScreenCaptureHost.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Paths.h"
#include "framework/scenes/KeyListener.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/StaticState.h"

namespace Brenk::Utility {

std::shared_ptr<ScreenShootTaker> ScreenShootTaker::Create(Engine::Key resizedCapture, Engine::Key notResizedCapture,
                                                           bool lockingAspects) {
    std::shared_ptr<ScreenShootTaker> taker(new ScreenShootTaker());
    taker->lockingAspects_ = lockingAspects;
    // Unknown as the second key means no hotkeys at all: both delegates stay empty, and the
    // destructor then has nothing to remove.
    if (notResizedCapture == Engine::Key::Unknown) return taker;
    taker->resizedCaptureHotkey_ = resizedCapture;
    taker->defaultCaptureHotkey_ = notResizedCapture;
    // The listener calls every handler for every watched key: each handler checks its own.
    taker->onResized_ = Delegate<Engine::Key>::Bind<&ScreenShootTaker::TakeScreenShot>(*taker);
    taker->onDefault_ = Delegate<Engine::Key>::Bind<&ScreenShootTaker::TakeDefaultScreenShot>(*taker);
    KeyListener::AddKey(resizedCapture, taker->onResized_);
    KeyListener::AddKey(notResizedCapture, taker->onDefault_);
    return taker;
}

// The delegates were bound to a plain reference, so they have to leave KeyListener before the
// object goes.
ScreenShootTaker::~ScreenShootTaker() {
    if (!StaticState::HasWorld()) return;
    if (onResized_) KeyListener::RemoveOnKeyPressed(onResized_);
    if (onDefault_) KeyListener::RemoveOnKeyPressed(onDefault_);
}

void ScreenShootTaker::AddResolution(ScreenResolution resolution) { resolutions_.push_back(resolution); }

std::string ScreenShootTaker::ShotName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The time takes 8 characters plus the terminator, so 16 is enough.
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%H-%M-%S", &local);
    return std::string(kNamePrefix) + buffer;
}

bool ScreenShootTaker::Capture(const std::string& file, int sizeFactor) {
    Engine::World& world = StaticState::World();
    return world.Systems().Get<Engine::ScreenCaptureHost>().CaptureToPng(world.GetPaths().persistentData / file, sizeFactor);
}

void ScreenShootTaker::TakeDefaultScreenShot(Engine::Key key) {
    if (key != defaultCaptureHotkey_) return;
    const std::string name = ShotName();
    Engine::Log::Info("Screen shot taken: " + name);
    const Engine::Screen& screen = StaticState::World().GetScreen();
    (void)Capture(name + "(" + std::to_string(screen.Width()) + "x" + std::to_string(screen.Height()) + ").png", 1);
}

void ScreenShootTaker::TakeScreenShot(Engine::Key key) {
    if (key != resizedCaptureHotkey_ || !canGetShot_) return;
    canGetShot_ = false;
    // The taker goes in as a parameter, which the coroutine keeps in its own frame; a lambda
    // capture would die with the temporary lambda at the end of this statement.
    CoroutineHandler::Start(
        [](std::shared_ptr<ScreenShootTaker> self) -> Engine::Routine { co_await self->ScreenCaptureAction(); }(shared_from_this()));
}

Engine::Routine ScreenShootTaker::ScreenCaptureAction() {
    const std::string name = ShotName();
    Engine::Log::Info("Screen shot taken: " + name);
    if (OnScreenShutter) OnScreenShutter(true);
    Engine::Screen& screen = StaticState::World().GetScreen();
    const int width = screen.Width();
    const int height = screen.Height();
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    // A square screen, aspect 1.0, counts as portrait.
    const bool horizontal = aspect > 1.0f;
    co_await Engine::EndOfFrame{};
    // A copy: the list may grow while the capture waits for frames.
    const std::vector<ScreenResolution> list = resolutions_;
    for (const ScreenResolution& entry : list) {
        if (!entry.SetScreen(aspect, horizontal, lockingAspects_)) continue;
        // The new size has to be drawn before it is captured; the wait after the capture keeps the
        // next resize out of that frame.
        co_await Engine::EndOfFrame{};
        (void)Capture(name + entry.ToString(horizontal) + ".png", entry.scale);
        co_await Engine::EndOfFrame{};
    }
    // Uses the size read before the first resize, so refused entries make no difference here.
    StaticState::World().GetScreen().SetSize(width, height);
    if (OnScreenShutter) OnScreenShutter(false);
    canGetShot_ = true;
}

}  // namespace Brenk::Utility
