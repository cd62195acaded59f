/*
 * Rebuilds the two interface-typed lists from the stored references after reading, in stored order
 * and without the empty ones.
 */
#include "game/state/ToolsConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

void ToolsConfigModel::OnAfterRead() {
    tools_.clear();
    for (const auto& tool : _tools)
        if (tool) tools_.push_back(tool.asset);
    innerTools_.clear();
    for (const auto& tool : _innerTools)
        if (tool) innerTools_.push_back(tool.asset);
}

}  // namespace QuenbyKids::Molari::Core::Config
