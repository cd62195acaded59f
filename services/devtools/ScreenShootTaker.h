#pragma once
// Developer screenshots on hotkeys: the plain one of the screen as it is, and
// the list one, which sets the screen to each size of the list in turn (only
// sizes close to the screen's aspect while aspects are locked), captures it
// at the entry's scale and sets the screen back. One list capture at a time.
// Files go to the persistent data folder, named "Sccreenshot_HH-mm-ss" (local
// time) with the size "(<w>x<h>)" and ".png"; a failed capture is logged.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/routines/Routine.h"
#include "framework/services/Delegate.h"
#include "services/devtools/ScreenResolution.h"

namespace Brenk::Utility {

class ScreenShootTaker : public std::enable_shared_from_this<ScreenShootTaker> {
public:
    static constexpr std::string_view kNamePrefix = "Sccreenshot_";

    // With the default list; no hotkey at all when `notResizedCapture` is Key::Unknown (no key).
    static std::shared_ptr<ScreenShootTaker> Create(Engine::Key resizedCapture, Engine::Key notResizedCapture, bool lockingAspects);
    ~ScreenShootTaker();

    void AddResolution(ScreenResolution resolution);
    // The list capture, for its own key only, and only while no list capture runs.
    void TakeScreenShot(Engine::Key key);
    // Told true before a list capture starts and false after it ends.
    std::function<void(bool)> OnScreenShutter;

    const std::vector<ScreenResolution>& resolutions() const { return resolutions_; }
    bool canGetShot() const { return canGetShot_; }
    bool lockingAspects() const { return lockingAspects_; }
    // "Sccreenshot_" and the local time as HH-mm-ss.
    static std::string ShotName();

private:
    ScreenShootTaker() = default;
    void TakeDefaultScreenShot(Engine::Key key);
    Engine::Routine ScreenCaptureAction();
    static bool Capture(const std::string& file, int sizeFactor);

    std::vector<ScreenResolution> resolutions_ = {{1280, 720, 1}, {1104, 621, 2}, {1366, 1024, 2}, {1344, 621, 2}};
    bool lockingAspects_ = false;
    Engine::Key resizedCaptureHotkey_ = Engine::Key::Unknown;
    Engine::Key defaultCaptureHotkey_ = Engine::Key::Unknown;
    bool canGetShot_ = true;
    Delegate<Engine::Key> onResized_;
    Delegate<Engine::Key> onDefault_;
};

}  // namespace Brenk::Utility
