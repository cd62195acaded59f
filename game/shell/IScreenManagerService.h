#pragma once
// The screens of a UI scene, bottom first, updated from the top down each frame.

#include "game/shell/IScreenModel.h"

namespace Quenby::UI::Services {

class IScreenManagerService {
public:
    virtual ~IScreenManagerService() = default;
    // Attaches the screen and puts it on top; a screen already held throws
    // std::invalid_argument "Screen {0} is already added".
    virtual void AddScreen(Models::IScreenModel& screen) = 0;
    // A screen not held throws std::invalid_argument "Screen {0} wasn't registered".
    virtual void RemoveScreen(Models::IScreenModel& screen) = 0;
    // Updates every screen, the topmost first; with `trace`, ends with Trace().
    virtual void Update(const Core::GameTime& gameTime, bool trace) = 0;
    // Asks every screen, bottom first, to exit.
    virtual void ExitAllScreens() = 0;
    // Logs the list, bottom first.
    virtual void Trace() const = 0;
};

}  // namespace Quenby::UI::Services
