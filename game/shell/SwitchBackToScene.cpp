/*
 * Ties the Escape key to a scene change for as long as the component is enabled. A sceneName that
 * isn't empty wins over target_scene.
 */
#include "game/shell/SwitchBackToScene.h"

#include "engine/content/FieldVisitor.h"
#include "framework/scenes/KeyListener.h"
#include "game/shell/SceneLoader.h"

namespace Brenk {

void SwitchBackToScene::Describe(Engine::FieldVisitor& v) {
    v.Field("sceneName", sceneName).Field("target_scene", target_scene);
}

void SwitchBackToScene::OnEnable() {
    KeyListener::AddKey(Engine::Key::Escape, KeyListener::Handler::Bind<&SwitchBackToScene::OnKey>(*this));
}

void SwitchBackToScene::OnDisable() {
    // The handler is built anew rather than kept, so removal depends on binding the same method
    // and the same object as in OnEnable.
    KeyListener::RemoveOnKeyPressed(KeyListener::Handler::Bind<&SwitchBackToScene::OnKey>(*this));
}

void SwitchBackToScene::OnKey(Engine::Key key) {
    if (key != Engine::Key::Escape) return;
    if (sceneName.empty())
        SceneLoader::SwitchToScene(target_scene);
    else
        SceneManagement::SceneLoaderBase::SwitchToScene(sceneName);
}

}  // namespace Brenk
