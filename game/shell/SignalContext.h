#pragma once

#include "engine/inject/Context.h"

namespace Quenby::Core {

// The context base of the root context and of the UI scenes' contexts: commands
// are bound to signal classes. Construction binds nothing; the bindings are made
// when the owner starts the context.
class SignalContext : public Engine::Inject::Context {
public:
    explicit SignalContext(Engine::Inject::ContextView* view) : Engine::Inject::Context(view) {}
};

}  // namespace Quenby::Core
