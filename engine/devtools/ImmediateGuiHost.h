#pragma once
// The World's list of immediate-mode drawers (a World system). A backend
// calls Draw once per repaint with its overlay; drawers join while enabled.
//
//   auto& host = world.Systems().Get<Engine::ImmediateGuiHost>();
//   host.Add(*this);       // OnEnable
//   host.Remove(*this);    // OnDisable
//   host.Draw(gui);        // the backend, each repaint

#include <vector>

#include "engine/devtools/IImmediateGui.h"

namespace Engine {

class World;

class ImmediateGuiHost {
public:
    explicit ImmediateGuiHost(World&) {}

    // Each drawer at most once.
    void Add(IImmediateGuiDrawer& drawer);
    void Remove(IImmediateGuiDrawer& drawer);
    bool Empty() const { return drawers_.empty(); }
    // Calls every drawer in the order they joined; one that leaves meanwhile is skipped.
    // A throwing drawer is logged and the others still draw.
    void Draw(IImmediateGui& gui);

private:
    std::vector<IImmediateGuiDrawer*> drawers_;
    std::vector<IImmediateGuiDrawer*> drawing_;
};

}  // namespace Engine
