#pragma once
// The context of a UI scene: one screen manager for the scene, and every
// screen under the context view (inactive ones too) bound as IScreenModel to
// that very object, named by its class. Scene contexts derive from it.

#include <memory>

#include "game/shell/ScreenManagerService.h"
#include "game/shell/SignalContext.h"

namespace Quenby::UI {

class UiContext : public Core::SignalContext {
public:
    explicit UiContext(Engine::Inject::ContextView* view) : Core::SignalContext(view) {}

    // Updates the scene's screens (no trace).
    void Update(const Core::GameTime& gameTime);
    const std::shared_ptr<Services::ScreenManagerService>& ScreenManager() const { return screenManager_; }

protected:
    void MapBindings() override;

private:
    std::shared_ptr<Services::ScreenManagerService> screenManager_;
};

}  // namespace Quenby::UI
