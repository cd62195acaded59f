/*
 * Reports a leftover object in the error log and switches it off when it starts.
 */
#include "framework/widgets/ObsoletedTemplateComponent.h"

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Brenk {

void ObsoletedTemplateComponent::Start() {
    // The name logged is that of the active scene, or empty when there is none.
    const Engine::Scene* scene = GetWorld().Scenes().GetActiveScene();
    Engine::Log::Error("Game object " + GetGameObject().Name() + " on scene " + (scene ? scene->Name() : std::string()) +
                       " are obsoleted: " + comment);
    GetGameObject().SetActive(false);
}

}  // namespace Brenk
