#pragma once
// Registers the physics components with a component registry under their type
// names ("BoxCollider2D", "Rigidbody2D", "Camera", ...), so templates and
// scenes can build them with their fields.

namespace Engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace Engine
