#pragma once
// The engine's demo scene: animal balls that orbit a tooth and pop with a
// sound and sparks when touched, a title, a button that plays a chime and a ring that
// fills; a routine reports once a second. Shows frames, components, routines,
// drawing, UI, input and sound.

#include "engine/core/World.h"

namespace App {


// Registers the scene "demo" with the world's build list.
void RegisterDemoScene(Engine::World& world);

}  // namespace App
