#pragma once
// A main tool: a tool with its configuration record and, when the record names
// one, its own mini-game panel.

#include "game/treatment/tools/IToolView.h"

namespace Engine {
class GameObject;
}

namespace QuenbyKids::Molari::Core::Config {
class IToolConfigModel;
}

namespace QuenbyKids::Molari::UI::Views {

class IMainToolView : public virtual IToolView {
public:
    virtual const Core::Config::IToolConfigModel& Config() const = 0;
    // The tool's mini-game panel, made inactive under the context's mini-game container.
    virtual void SetMinigame(Engine::GameObject& panel) = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
