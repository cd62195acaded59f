#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/views/CanvasBlocker.h"

namespace Brenk::Linker {

class CanvasBlocker : public Brenk::CanvasBlocker {};

}  // namespace Brenk::Linker
