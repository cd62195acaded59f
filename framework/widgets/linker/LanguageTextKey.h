#pragma once
// Keeps the framework type linked under its own name in scenes; adds nothing.

#include "framework/widgets/LanguageTextKey.h"

namespace Brenk::Linker {

class LanguageTextKey : public Brenk::Localization::LanguageTextKey {};

}  // namespace Brenk::Linker
