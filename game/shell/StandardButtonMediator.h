#pragma once
// The standard button's mediator: the click sound of the button base, nothing more.

#include "game/shell/BaseButtonMediator.h"
#include "game/shell/StandardButtonView.h"

namespace QuenbyKids::Molari::UI {

class StandardButtonMediator final : public BaseButtonMediator<Views::StandardButtonView> {};

}  // namespace QuenbyKids::Molari::UI
