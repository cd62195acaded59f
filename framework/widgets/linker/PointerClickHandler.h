#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/services/PointerClickHandler.h"

namespace Brenk::Linker {

class PointerClickHandler : public Brenk::PointerClickHandler {};

}  // namespace Brenk::Linker
