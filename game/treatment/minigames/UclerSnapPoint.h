#pragma once
// A spot of the ulcer panel where an ulcer may be placed; only active spots are used.

#include "engine/core/Component.h"

namespace Engine {
class Transform;
}

namespace QuenbyKids::Molari::UI {

class UclerSnapPoint final : public Engine::Component {
public:
    Engine::Transform& RectTransform() const { return GetTransform(); }
};

}  // namespace QuenbyKids::Molari::UI
