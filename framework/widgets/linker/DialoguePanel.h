#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/views/DialoguePanel.h"

namespace Brenk::Linker {

class DialoguePanel : public Brenk::DialoguePanel {};

}  // namespace Brenk::Linker
