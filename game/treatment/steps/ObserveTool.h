#pragma once
// The magnifier of the observe step: the brush's behaviour, except that moving straight
// from one place onto another sends an exit for the first before the enter for the second.

#include <vector>

#include "game/treatment/cleanroom/CleanTool.h"

namespace QuenbyKids::Molari::UI::Views {

class ObserveTool final : public CleanTool {
public:
    void CheckOnDragging() override;

private:
    std::vector<Engine::Collider2D*> hits_;  // reused by every hit test
};

}  // namespace QuenbyKids::Molari::UI::Views
