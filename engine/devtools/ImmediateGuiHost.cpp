/*
 * Keeps an ordered list of drawers and calls them one by one on each Draw.
 */
#include "engine/devtools/ImmediateGuiHost.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"

namespace Engine {

void ImmediateGuiHost::Add(IImmediateGuiDrawer& drawer) {
    if (std::find(drawers_.begin(), drawers_.end(), &drawer) == drawers_.end()) drawers_.push_back(&drawer);
}

void ImmediateGuiHost::Remove(IImmediateGuiDrawer& drawer) {
    std::erase(drawers_, &drawer);
}

void ImmediateGuiHost::Draw(IImmediateGui& gui) {
    // A drawer may remove itself (or another) while drawing: walk a copy, check membership.
    drawing_.assign(drawers_.begin(), drawers_.end());
    for (IImmediateGuiDrawer* d : drawing_) {
        // Compares pointers only, so a drawer destroyed after its removal is not touched. One
        // added during the pass waits for the next Draw.
        if (std::find(drawers_.begin(), drawers_.end(), d) == drawers_.end()) continue;
        try {
            d->OnGUI(gui);
        } catch (const std::exception& e) {
            Log::Exception(e, "Immediate-mode drawer:");
        }
    }
}

}  // namespace Engine
