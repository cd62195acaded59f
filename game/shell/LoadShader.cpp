/*
 * Logs the object's name on start and changes nothing on the object.
 */
#include "game/shell/LoadShader.h"

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"

void LoadShader::Start() {
    Engine::Log::Info("LoadShader: '" + GetGameObject().Name() + "' keeps its look; this engine has no shaders to re-bind");
}
