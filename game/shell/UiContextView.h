#pragma once
// The context view of a UI scene: makes its UiContext (scene views return their
// own through CreateUiContext) and passes each frame's smoothed time to it.

#include <memory>

#include "engine/inject/ContextView.h"
#include "game/shell/UiContext.h"
#include "game/state/ITimeService.h"

namespace Quenby::UI {

class UiContextView : public Engine::Inject::ContextView {
public:
    std::shared_ptr<Core::ITimeService> TimeService;

    void Inject(Engine::Inject::Injector& in) override;
    UiContext* GetUiContext() const { return static_cast<UiContext*>(OwnContext()); }

protected:
    virtual std::unique_ptr<UiContext> CreateUiContext() { return std::make_unique<UiContext>(this); }
    void Update() override;

private:
    std::unique_ptr<Engine::Inject::Context> CreateContext() final { return CreateUiContext(); }
};

}  // namespace Quenby::UI
