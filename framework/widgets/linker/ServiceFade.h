#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/views/ServiceFade.h"

namespace Brenk::Linker {

class ServiceFade : public Brenk::ServiceFade {};

}  // namespace Brenk::Linker
