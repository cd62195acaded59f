#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/widgets/SettingsPanel.h"

namespace Brenk::Linker {

class SettingsPanel : public Brenk::SettingsPanel {};

}  // namespace Brenk::Linker
