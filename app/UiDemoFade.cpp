/*
 * Connects one handler to the World's scene-loaded signal; on a matching load it searches the
 * scene's roots for the panel's group and gives it to the tween system, which the handler holds by
 * reference.
 */
#include "app/UiDemoFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/tween/UiFades.h"
#include "engine/ui/CanvasGroup.h"

namespace App {

void FadeInUiDemo(Engine::World& world, Engine::TweenSystem& tweens) {
    world.Scenes().SceneLoaded.Connect([&tweens](Engine::Scene& scene, Engine::LoadSceneMode) {
        if (scene.Name() != "UiDemo") return;
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            Engine::GameObject* root = scene.Root(i);
            if (root->Name() != "Canvas") continue;
            Engine::GameObject* panel = root->Find("Panel");
            // A missing panel or group is passed over without a message.
            auto* group = panel != nullptr ? panel->GetComponent<Engine::CanvasGroup>() : nullptr;
            if (group != nullptr) Engine::Fade(tweens, *group, 1.0f, 0.5f);
        }
    });
}

}  // namespace App
