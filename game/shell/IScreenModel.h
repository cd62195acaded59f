#pragma once
// A screen as the screen manager sees it: attached to one manager, updated once
// per frame with whether a screen above it has the focus and whether a full
// screen above it covers it.

#include <memory>
#include <string>

#include "game/shell/ScreenState.h"
#include "game/state/GameTime.h"

namespace Quenby::UI::Services {
class IScreenManagerService;
}

namespace Quenby::UI::Models {

class IScreenModel {
public:
    virtual ~IScreenModel() = default;
    virtual bool IsPopup() const = 0;
    virtual ScreenState State() const = 0;
    // The manager keeps the screen; the screen only watches the manager.
    virtual void Attach(const std::shared_ptr<Services::IScreenManagerService>& manager) = 0;
    virtual void OnUpdate(const Core::GameTime& gameTime, bool otherScreenHasFocus, bool coveredByOtherScreen) = 0;
    virtual void ExitScreen() = 0;
    // The screen's text form, for messages.
    virtual std::string ToString() const = 0;
};

}  // namespace Quenby::UI::Models
