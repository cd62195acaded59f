#pragma once
// Switches scenes on the back key while enabled: to `sceneName` when it is set,
// else to `target_scene`, with the default duration. No game scene carries one
// (the game routes the back key itself); it is here for framework scenes.

#include <string>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "game/shell/Scenes.h"

namespace Engine {
class FieldVisitor;
}

namespace Brenk {

class SwitchBackToScene final : public Engine::Component {
public:
    std::string sceneName;
    Scenes target_scene = Scenes::main_menu;

    void Describe(Engine::FieldVisitor& v);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnKey(Engine::Key key);
};

}  // namespace Brenk
