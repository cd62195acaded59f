#pragma once
// An empty view type kept for the scenes that name it; nothing derives from it.

#include "engine/inject/View.h"

namespace QuenbyKids::Molari::UI::Views {

class BaseDiseaseView : public Engine::Inject::View {};

}  // namespace QuenbyKids::Molari::UI::Views
