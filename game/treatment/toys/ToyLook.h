#pragma once
// A toy look or puzzle part as it comes from bundle "puzzles": the object
// template that icons, panels and portraits copy.

#include <memory>

namespace Engine {
class ObjectTemplate;
}

namespace QuenbyKids::Molari::UI {

using ToyLook = std::shared_ptr<const Engine::ObjectTemplate>;

}  // namespace QuenbyKids::Molari::UI
