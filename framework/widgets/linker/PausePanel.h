#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/pause/PausePanel.h"

namespace Brenk::Linker {

class PausePanel : public Brenk::PausePanel {};

}  // namespace Brenk::Linker
