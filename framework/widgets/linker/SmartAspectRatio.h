#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/widgets/SmartAspectRatio.h"

namespace Brenk::Linker {

class SmartAspectRatio : public Brenk::SmartAspectRatio {};

}  // namespace Brenk::Linker
