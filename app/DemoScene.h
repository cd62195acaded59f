#pragma once
// The engine's demo scene: a few objects that move and a routine that reports,
// enough to show that frames, components and routines run.

#include "engine/core/World.h"

namespace App {

// Registers the scene "demo" with the world's build list.
void RegisterDemoScene(Engine::World& world);

}  // namespace App
