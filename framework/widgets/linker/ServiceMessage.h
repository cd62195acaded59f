#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/views/ServiceMessage.h"

namespace Brenk::Linker {

class ServiceMessage : public Brenk::ServiceMessage {};

}  // namespace Brenk::Linker
