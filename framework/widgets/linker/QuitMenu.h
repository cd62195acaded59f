#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/widgets/QuitMenu.h"

namespace Brenk::Linker {

class QuitMenu : public Brenk::QuitMenu {};

}  // namespace Brenk::Linker
