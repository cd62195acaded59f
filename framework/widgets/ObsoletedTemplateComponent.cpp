#include "framework/widgets/ObsoletedTemplateComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace Brenk {

void ObsoletedTemplateComponent::Start() {
    const Engine::Scene* scene = GetWorld().Scenes().GetActiveScene();
    Engine::Log::Error("Game object " + GetGameObject().Name() + " on scene " + (scene ? scene->Name() : std::string()) +
                       " are obsoleted: " + comment);
    GetGameObject().SetActive(false);
}

}  // namespace Brenk
