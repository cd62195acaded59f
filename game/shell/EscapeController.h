#pragma once
// Turns the back key into the back action of the panel open in the current
// scene, or quits from the bare main menu. Lives on the start-up object, so it
// is kept across scene loads. Nothing happens unless the key went down in this
// frame and no scene transition runs.
//
// Each scene has an ordered list of object names; the first active object of
// the list decides. An object without the expected view does nothing (and
// stops the search). Panels whose views are not built yet keep their rows, so
// an open one still takes the key instead of the application quitting.

#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "game/shell/Scenes.h"

namespace Engine {
class GameObject;
}

class EscapeController final : public Engine::Component {
public:
    // What a matching object gets; null: its view is not built yet, nothing happens.
    using Action = void (*)(Engine::GameObject&);
    struct Route {
        std::string_view objectName;
        Action action;
    };

    // The routes of a scene in order; empty for a scene with none.
    static std::span<const Route> RoutesOf(Brenk::Scenes scene);

private:
    void Awake() override;
    void Update() override;
};
