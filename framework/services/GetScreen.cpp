/*
 * Works out the view's edges and size from the camera that FindCamera picks afresh on each call,
 * so no result is cached and a moved or replaced camera counts at once. An edge is the camera
 * position plus or minus a half extent: OrthographicSize vertically, HalfWidth horizontally.
 * MinWorld and MaxWorld use the camera they are given instead. Camera rotation plays no part in
 * these sums.
 */
#include "framework/services/GetScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "framework/services/StaticState.h"

namespace Brenk {
namespace {

// Size 5 with aspect 1.6 gives 8, so a camera at x = 2 sees from -6 to 10.
float HalfWidth(const Engine::Camera& cam) { return cam.OrthographicSize() * cam.Aspect(); }

}  // namespace

Engine::Camera* GetScreen::FindCamera() {
    // Tested before World() is called, so the edges can be asked for with no World bound.
    if (!StaticState::HasWorld()) return nullptr;
    Engine::World& world = StaticState::World();
    if (Engine::Camera* main = Engine::Camera::Main(world)) return main;
    const auto all = Engine::Camera::All(world);
    for (Engine::Camera* c : all)
        if (c->GetGameObject().Name() == kMainCameraName) return c;
    return all.empty() ? nullptr : all.front();
}

float GetScreen::left() {
    const Engine::Camera* c = FindCamera();
    return c ? c->GetTransform().Position().x - HalfWidth(*c) : 0.0f;
}

float GetScreen::right() {
    const Engine::Camera* c = FindCamera();
    return c ? c->GetTransform().Position().x + HalfWidth(*c) : 0.0f;
}

float GetScreen::bottom() {
    const Engine::Camera* c = FindCamera();
    return c ? c->GetTransform().Position().y - c->OrthographicSize() : 0.0f;
}

float GetScreen::top() {
    const Engine::Camera* c = FindCamera();
    return c ? c->GetTransform().Position().y + c->OrthographicSize() : 0.0f;
}

float GetScreen::width() {
    const Engine::Camera* c = FindCamera();
    return c ? HalfWidth(*c) * 2.0f : 0.0f;
}

float GetScreen::height() {
    const Engine::Camera* c = FindCamera();
    return c ? c->OrthographicSize() * 2.0f : 0.0f;
}

Engine::Vec3 GetScreen::MinWorld(const Engine::Camera& cam) {
    const Engine::Vec3 p = cam.GetTransform().Position();
    return {p.x - HalfWidth(cam), p.y - cam.OrthographicSize(), p.z};
}

Engine::Vec3 GetScreen::MaxWorld(const Engine::Camera& cam) {
    const Engine::Vec3 p = cam.GetTransform().Position();
    return {p.x + HalfWidth(cam), p.y + cam.OrthographicSize(), p.z};
}

Engine::Vec3 GetScreen::ScreenToWorldPoint(Engine::Vec3 point) {
    const Engine::Camera* c = FindCamera();
    return c ? c->ScreenToWorldPoint(point) : point;
}

Engine::Vec2 GetScreen::WorldToScreenPoint(Engine::Vec3 point) {
    const Engine::Camera* c = FindCamera();
    // The no-camera case passes the world point through; z is dropped either way.
    const Engine::Vec3 s = c ? c->WorldToScreenPoint(point) : point;
    return {s.x, s.y};
}

}  // namespace Brenk
