#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/widgets/SlidingPanel.h"

namespace Brenk::Linker {

class SlidingPanel : public Brenk::Localization::SlidingPanel {};

}  // namespace Brenk::Linker
