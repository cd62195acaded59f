/*
 * Rebuilds the interface-typed tool list from the references just read, skipping empty ones.
 */
#include "game/state/InteractionUpgradeConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

void InteractionUpgradeConfigModel::OnAfterRead() {
    tools_.clear();
    for (const auto& tool : _tools)
        if (tool) tools_.push_back(tool.asset);
}

}  // namespace QuenbyKids::Molari::Core::Config
