#pragma once

#include "engine/inject/Signal.h"

namespace Quenby::Core {

// Dispatched once per run, when the start-up loads are in.
class AssetsReadySignal : public Engine::Inject::Signal<> {};

}  // namespace Quenby::Core
