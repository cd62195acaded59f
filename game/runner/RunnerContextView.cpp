/*
 * Ties the scene's view to RunnerContext, which receives the view through its constructor.
 */
#include "game/runner/RunnerContextView.h"

#include "game/runner/RunnerContext.h"

namespace QuenbyKids::Runner {

std::unique_ptr<Engine::Inject::Context> RunnerContextView::CreateContext() { return std::make_unique<RunnerContext>(this); }

}  // namespace QuenbyKids::Runner
