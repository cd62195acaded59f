#pragma once
// Switches scenes on a click: to `safeTarget` when it is set, else to `target`;
// with `resetGameMode` the analytics game mode goes back to 0 first.

#include <string>

#include "framework/services/PointerClickBase.h"
#include "game/shell/Scenes.h"

namespace Engine {
class FieldVisitor;
}

namespace Brenk {

class GoToSceneButton final : public PointerClickBase {
public:
    std::string safeTarget;
    bool resetGameMode = false;
    Scenes target = Scenes::main_menu;

    void Describe(Engine::FieldVisitor& v);

protected:
    void Click(const Engine::PointerEventData& data) override;
};

}  // namespace Brenk
