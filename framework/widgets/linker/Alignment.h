#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/services/Alignment.h"

namespace Brenk::Linker {

class Alignment : public Brenk::Alignment {};

}  // namespace Brenk::Linker
