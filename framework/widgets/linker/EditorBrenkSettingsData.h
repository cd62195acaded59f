#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/services/EditorBrenkSettingsData.h"

namespace Brenk::Linker {

struct EditorBrenkSettingsData : public Brenk::EditorBrenkSettingsData {};

}  // namespace Brenk::Linker
