#pragma once
// A context: the bindings of one scope of the game (the whole run for the root
// context, one scene for a scene context) with its three binders: injection,
// mediation and commands.
//
// The first context made (while it lives) is the root: views outside any context
// view register with it, and its cross-context bindings are seen by every other
// context. Start runs MapBindings, PostBindings and Launch once, in that order.
// Stop removes the mediators of its views (latest first) and its command
// bindings; a derived context's members are still whole then, so an owner stops
// the context before freeing it (ContextView does; the destructor stops it too).

#include "engine/inject/CommandBinder.h"
#include "engine/inject/InjectionBinder.h"
#include "engine/inject/MediationBinder.h"

namespace Engine::Inject {

class ContextView;
class View;

class Context {
public:
    // `view` is the context view that made it (null for a context made in code).
    explicit Context(ContextView* view = nullptr);
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // ---- Life
    void Start();
    void Stop();
    bool IsStarted() const { return started_; }
    bool IsStopped() const { return stopped_; }

    // ---- Place among contexts
    static Context* Root();
    bool IsRoot() const { return Root() == this; }
    ContextView* GetContextView() const { return view_; }

    // ---- Binders
    InjectionBinder& Injection() { return injection_; }
    MediationBinder& Mediation() { return mediation_; }
    CommandBinder& Commands() { return commands_; }

protected:
    // The context's bindings.
    virtual void MapBindings() {}
    // Work that needs every binding in place.
    virtual void PostBindings() {}
    // The last start step.
    virtual void Launch() {}

private:
    friend class View;

    // ---- Views (called by View)
    // Injects the view and makes its mediator; refused (logged) once stopped.
    void RegisterView(View& view);
    void RemoveView(View& view);

    ContextView* view_;
    InjectionBinder injection_;
    MediationBinder mediation_{injection_};
    CommandBinder commands_{injection_};
    bool started_ = false;
    bool stopped_ = false;
};

}  // namespace Engine::Inject
