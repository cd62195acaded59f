#pragma once
// One toy's puzzle progress in the player save: the collected part numbers in
// the order of collection (each at most once) and whether it is assembled.

#include <cstdint>
#include <string>
#include <vector>

namespace QuenbyKids::Molari::Saving {

struct ToySave {
    std::string ToyName;
    std::vector<std::int32_t> PuzzleElements;
    bool IsCombined = false;

    bool operator==(const ToySave&) const = default;
};

}  // namespace QuenbyKids::Molari::Saving
