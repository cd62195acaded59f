/*
 * Finds a won puzzle item's zero-based place in its toy's part list, so a match on the third entry
 * gives 2.
 */
#include "game/menus/gifts/PuzzlePartAward.h"

#include "game/state/IToyConfig.h"

namespace QuenbyKids::Molari::UI {

std::optional<int> PuzzlePartAward::FindPart(const Core::Config::IMolariGameConfig* config,
                                             const Core::Models::ICustomizationItemModel& item) {
    if (config == nullptr || item.Slot() != CustomizationSlot::PUZZLE) return std::nullopt;
    for (const auto& toy : config->ToyConfigs()) {
        if (toy == nullptr || toy->NameKey() != item.ComplexId()) continue;
        const auto parts = toy->PartsPath();
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].UnlockId == item.UnlockId()) return static_cast<int>(i);
        // The first toy with the matching name decides: if it lacks the part, later toys are not
        // tried.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace QuenbyKids::Molari::UI
