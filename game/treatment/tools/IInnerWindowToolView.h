#pragma once
// A tool of the inner window.

#include "game/treatment/tools/IToolView.h"

namespace QuenbyKids::Molari::UI::Views {

class IInnerWindowToolView : public virtual IToolView {};

}  // namespace QuenbyKids::Molari::UI::Views
