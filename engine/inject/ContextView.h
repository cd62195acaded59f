#pragma once
// The view that owns a context: the context view of a scene (or the start-up
// object for the root context). When it awakes it makes its context with
// CreateContext, starts it (bindings, post-bindings, launch) and registers
// itself with it; views under it register with that context. When it is
// destroyed the context stops: the mediators of its views are removed (latest
// first, its own last) and the context is freed.

#include <memory>

#include "engine/inject/Context.h"
#include "engine/inject/View.h"

namespace Engine::Inject {

class ContextView : public View {
public:
    // The context this view made; null before it awoke and after it was destroyed.
    Context* OwnContext() const { return ownContext_.get(); }

protected:
    // Makes the context; called once, when the view awakes, after OnViewAwake.
    virtual std::unique_ptr<Context> CreateContext() = 0;

private:
    void CreateOwnContext() final;
    void ReleaseOwnContext() final;

    std::unique_ptr<Context> ownContext_;
};

}  // namespace Engine::Inject
