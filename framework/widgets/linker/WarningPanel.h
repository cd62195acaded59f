#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/views/WarningPanel.h"

namespace Brenk::Linker {

class WarningPanel : public Brenk::WarningPanel {};

}  // namespace Brenk::Linker
