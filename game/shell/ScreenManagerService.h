#pragma once
// The screen manager of one UI scene (see IScreenManagerService). Updating
// walks a copy of the list from the top: a screen that removes itself, or is
// removed by a screen above it, leaves the copy too and is not updated again.
// Both lists keep their room, so steady frames allocate nothing.

#include <memory>
#include <vector>

#include "game/shell/IScreenManagerService.h"

namespace Quenby::UI::Services {

class ScreenManagerService final : public IScreenManagerService,
                                   public std::enable_shared_from_this<ScreenManagerService> {
public:
    void AddScreen(Models::IScreenModel& screen) override;
    void RemoveScreen(Models::IScreenModel& screen) override;
    void Update(const Core::GameTime& gameTime, bool trace) override;
    void ExitAllScreens() override;
    void Trace() const override;

    bool Holds(const Models::IScreenModel& screen) const;
    std::size_t Count() const { return _screens.size(); }

private:
    std::vector<Models::IScreenModel*> _screens;
    std::vector<Models::IScreenModel*> _screensToUpdate;
};

}  // namespace Quenby::UI::Services
