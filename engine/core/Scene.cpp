/*
 * Stores a scene's identity and the roots it owns, and lists them by appending to a caller's
 * vector.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex, std::int32_t handle)
    : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

// Defined here because destroying roots_ needs the full GameObject type.
Scene::~Scene() = default;

void Scene::GetRootObjects(std::vector<GameObject*>& out) const {
    for (const auto& r : roots_) out.push_back(r.get());
}

}  // namespace Engine
