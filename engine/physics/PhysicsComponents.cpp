/*
 * Ties each physics component class to a string key in the registry passed in; it keeps no state
 * of its own.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Camera.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LineRenderer.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WorldSpriteRenderer.h"

namespace Engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // The class and its key are written separately and nothing here compares them, so a renamed
    // class keeps its old key until the string is changed too.
    registry.Add<BoxCollider2D>("BoxCollider2D");
    registry.Add<CircleCollider2D>("CircleCollider2D");
    registry.Add<PolygonCollider2D>("PolygonCollider2D");
    registry.Add<Rigidbody2D>("Rigidbody2D");
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<Rigidbody>("Rigidbody");
    registry.Add<Camera>("Camera");
    registry.Add<LineRenderer>("LineRenderer");
    registry.Add<WorldSpriteRenderer>("WorldSpriteRenderer");
}

}  // namespace Engine
