#pragma once
// The screen mediators' common wiring: the view's back action reaches GoBack,
// and its pause requests reach the pause service (true pauses, false unpauses;
// the service counts). The base seals registration and removal so no derived
// mediator can forget the base's listeners: derived mediators use the
// OnScreenRegister / OnScreenRemove hooks and override GoBack.

#include <memory>

#include "engine/inject/Injector.h"
#include "engine/inject/Mediator.h"
#include "game/shell/BaseScreenView.h"
#include "game/state/IPauseService.h"
#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Molari::UI {

template <class TView>
class BaseScreenMediator : public Engine::Inject::Mediator<TView> {
public:
    void Inject(Engine::Inject::Injector& in) override {
        in.Get(PauseService);
        in.Get(AnalyticsService);
    }

    std::shared_ptr<Core::Services::IPauseService> PauseService;
    // For the derived mediators' own events.
    std::shared_ptr<Core::Services::IAnalyticsService> AnalyticsService;

protected:
    // The back action; nothing in the base.
    virtual void GoBack() {}
    // Run after the base's listeners are added, and before they are removed.
    virtual void OnScreenRegister() {}
    virtual void OnScreenRemove() {}

    void OnPause(bool pause) {
        if (pause)
            PauseService->Pause();
        else
            PauseService->Unpause();
    }

private:
    void OnRegister() final {
        this->View().OnBack.AddListener(this, &BaseScreenMediator::GoBack);
        this->View().OnPause.AddListener(this, &BaseScreenMediator::OnPause);
        OnScreenRegister();
    }
    void OnRemove() final {
        OnScreenRemove();
        this->View().OnBack.RemoveListener(this, &BaseScreenMediator::GoBack);
        this->View().OnPause.RemoveListener(this, &BaseScreenMediator::OnPause);
    }
};

}  // namespace QuenbyKids::Molari::UI
