/*
 * Keeps the screens in the order they were added, the last being the top one, and does not own
 * them. An update goes from top to bottom, carrying down whether a screen above has the focus or
 * covers the rest. Each screen answers with its state, which decides what those below it are told.
 */
#include "game/shell/ScreenManagerService.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/base/Log.h"

namespace Quenby::UI::Services {

using Models::IScreenModel;
using Models::ScreenState;

bool ScreenManagerService::Holds(const IScreenModel& screen) const {
    return std::find(_screens.begin(), _screens.end(), &screen) != _screens.end();
}

void ScreenManagerService::AddScreen(IScreenModel& screen) {
    if (Holds(screen)) throw std::invalid_argument(fmt::format("Screen {} is already added", screen.ToString()));
    // Attaching comes first, so a screen that throws here is never listed. shared_from_this needs
    // the manager to be held by a shared_ptr already.
    screen.Attach(shared_from_this());
    _screens.push_back(&screen);
}

void ScreenManagerService::RemoveScreen(IScreenModel& screen) {
    if (!Holds(screen)) throw std::invalid_argument(fmt::format("Screen {} wasn't registered", screen.ToString()));
    // The pending copy is cleared too, or a running update could call a screen that is already
    // gone.
    std::erase(_screensToUpdate, &screen);
    std::erase(_screens, &screen);
}

void ScreenManagerService::Update(const Core::GameTime& gameTime, bool trace) {
    _screensToUpdate.assign(_screens.begin(), _screens.end());
    bool otherScreenHasFocus = false;
    bool coveredByOtherScreen = false;
    while (!_screensToUpdate.empty()) {
        IScreenModel* screen = _screensToUpdate.back();
        // Taken off before the call, since OnUpdate may remove screens and so change this vector.
        _screensToUpdate.pop_back();
        screen->OnUpdate(gameTime, otherScreenHasFocus, coveredByOtherScreen);
        const ScreenState state = screen->State();
        // A popup takes the focus but covers nothing: with an active popup over a menu, the menu
        // gets (true, false) and stays shown. An active full screen gives (true, true), and the
        // menu starts to hide.
        if (state == ScreenState::TRANSITION_ON || state == ScreenState::ACTIVE) {
            otherScreenHasFocus = true;
            if (!screen->IsPopup()) coveredByOtherScreen = true;
        }
    }
    if (trace) Trace();
}

void ScreenManagerService::ExitAllScreens() {
    // A screen with no off-time leaves the list while it is walked.
    const std::vector<IScreenModel*> screens = _screens;
    for (IScreenModel* screen : screens)
        if (Holds(*screen)) screen->ExitScreen();
}

void ScreenManagerService::Trace() const {
    Engine::Log::Info("======== Screen Manager Trace ====");
    for (std::size_t i = 0; i < _screens.size(); ++i)
        Engine::Log::Info(fmt::format("{} - Popup: {} - State: {}", i + 1, _screens[i]->IsPopup() ? "True" : "False",
                                      Models::ScreenStateName(_screens[i]->State())));
}

}  // namespace Quenby::UI::Services
