#pragma once
// Mediators: the link between one view and the game's models and services. A
// mediator is made by the context's mediation binder when a view of its bound
// type registers, as a component on the view's object; it is injected (View()
// is set first), then OnRegister runs. OnRemove runs exactly once: when the view
// is destroyed or removed, or when the mediator itself is destroyed first. After
// OnRemove the mediator is disabled and destroyed, so nothing calls it again.
// Every listener added in OnRegister is to be removed in OnRemove.
//
//   class GoHomeButtonMediator : public Engine::Inject::Mediator<GoHomeButtonView> {
//   public:
//       void Inject(Injector& in) override { in.Get(toggleSignal_); }
//   protected:
//       void OnRegister() override { toggleSignal_->AddListener(this, &GoHomeButtonMediator::Toggle); }
//       void OnRemove() override { toggleSignal_->RemoveListener(this, &GoHomeButtonMediator::Toggle); }
//   };

#include "engine/core/Component.h"
#include "engine/inject/View.h"

namespace Engine::Inject {

class Injector;

class MediatorBase : public Component {
public:
    // The mediator's dependencies (a derived mediator calls its base's Inject first).
    virtual void Inject(Injector& /*in*/) {}

    bool IsRegistered() const { return registered_; }
    bool IsRemoved() const { return removed_; }

protected:
    // The view has registered and everything is injected: subscribe, feed the view.
    virtual void OnRegister() {}
    // The view goes: remove every listener OnRegister added.
    virtual void OnRemove() {}

    // The view, as the base type; typed access is Mediator<TView>::View().
    Inject::View& BaseView() const { return *view_; }

private:
    friend class MediationBinder;

    // Setup belongs in OnRegister, when the view and services are known.
    void Awake() final {}
    void OnDestroy() final;

    void RunRegister();
    // Runs OnRemove once; an exception from it is logged and removal goes on.
    void RunRemove();

    Inject::View* view_ = nullptr;
    bool registered_ = false;
    bool removed_ = false;
};

template <class TView>
class Mediator : public MediatorBase {
public:
    using ViewType = TView;

    // The view this mediator serves; valid from injection until removal.
    TView& View() const { return static_cast<TView&>(BaseView()); }
};

}  // namespace Engine::Inject
