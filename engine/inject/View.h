#pragma once
// The base of every view: a component that announces user actions through the
// signals it owns and is fed by the mediator bound to its type.
//
// Registration with a context (which injects the view and makes its mediator):
//   - under a context view (this object or a parent carries a started
//     ContextView): at once, when the view awakes (on creation, or on first
//     activation for a view made inactive);
//   - otherwise, with the root context at the view's first Start, that is in the
//     frame after the call that first showed it: a signal the view sends before
//     then reaches no mediator.
// When the view is destroyed its mediator's remove step runs and the mediator goes.
// Hiding a view keeps its mediator.

#include "engine/core/Component.h"
#include "engine/base/Ref.h"

namespace Engine::Inject {

class Context;
class ContextView;
class Injector;
class MediatorBase;

class View : public Component {
public:
    // The context this view registered with; null before that and once it stopped.
    Context* GetContext() const { return context_; }
    bool IsRegistered() const { return context_ != nullptr; }
    // The mediator made for this view, while it lives.
    MediatorBase* GetMediator() const { return mediator_.Get(); }

    // The view's own dependencies, filled when it registers (before its mediator is made).
    virtual void Inject(Injector& /*in*/) {}

protected:
    // In place of Awake, Start and OnDestroy, which drive registration:
    // Awake runs OnViewAwake, then registers, then OnViewCreated; Start registers (if still needed),
    // then runs OnViewStart; OnDestroy removes the mediator, then runs OnViewDestroy.
    virtual void OnViewAwake() {}
    // The end of the awake step, after the registration it may make.
    virtual void OnViewCreated() {}
    virtual void OnViewStart() {}
    virtual void OnViewDestroy() {}

private:
    friend class Context;
    friend class ContextView;
    friend class MediationBinder;

    void Awake() final;
    void Start() final;
    void OnDestroy() final;

    // A context view makes and starts its own context here, before registering.
    virtual void CreateOwnContext() {}
    virtual void ReleaseOwnContext() {}
    void Register(Context& context);
    // The started context of the nearest context view on this object or above.
    Context* FindContextAbove() const;

    Context* context_ = nullptr;
    Ref<MediatorBase> mediator_;
    bool triedRegistering_ = false;  // a view registers once at most
};

}  // namespace Engine::Inject
