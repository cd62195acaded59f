#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/services/BrenkSettingsData.h"

namespace Brenk::Linker {

struct ProjectSettingsContainer : public Brenk::BrenkSettingsData {};

}  // namespace Brenk::Linker
