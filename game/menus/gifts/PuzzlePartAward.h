#pragma once
// Where a won puzzle part goes in the save: its toy (the first toy whose name
// key is the item's ComplexId) and its position in that toy's part list (the
// first entry with the item's UnlockId). Other slots and unknown parts have none.

#include <optional>

#include "game/state/ICustomizationItemModel.h"
#include "game/state/IMolariGameConfig.h"

namespace QuenbyKids::Molari::UI {

class PuzzlePartAward {
public:
    static std::optional<int> FindPart(const Core::Config::IMolariGameConfig* config, const Core::Models::ICustomizationItemModel& item);
};

}  // namespace QuenbyKids::Molari::UI
