#pragma once
// The race scene's context view: makes and starts the scene's RunnerContext.

#include <memory>

#include "engine/inject/ContextView.h"

namespace QuenbyKids::Runner {

class RunnerContextView : public Engine::Inject::ContextView {
protected:
    std::unique_ptr<Engine::Inject::Context> CreateContext() override;
};

}  // namespace QuenbyKids::Runner
