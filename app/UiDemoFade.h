#pragma once

namespace Engine {
class TweenSystem;
class World;
}  // namespace Engine

namespace App {

// Fades the UI demo's panel ("Canvas/Panel") in with a tween whenever the scene "UiDemo" loads.
void FadeInUiDemo(Engine::World& world, Engine::TweenSystem& tweens);

}  // namespace App
