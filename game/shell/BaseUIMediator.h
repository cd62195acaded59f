#pragma once
// A mediator with a typed view and nothing else.

#include "engine/inject/Mediator.h"

namespace QuenbyKids::Molari::UI {

template <class T>
class BaseUIMediator : public Engine::Inject::Mediator<T> {};

}  // namespace QuenbyKids::Molari::UI
