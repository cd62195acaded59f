#pragma once
// Loads a toy's look and every one of its parts, and answers once when all of them
// are in (a part that failed to load stays empty). The toy step and the toy shelf both
// need the whole set before their puzzle can be laid out.

#include <functional>
#include <string>
#include <vector>

#include "game/shell/SignalPayloads.h"
#include "game/treatment/toys/ToyLook.h"

namespace QuenbyKids::Molari::UI {

class ToyPuzzleLoad {
public:
    // Asks for one look by its asset path; the answer may come later, or never.
    using LoadLook = std::function<void(const std::string& asset, std::function<void(ToyLook)> onLoaded)>;
    using Done = std::function<void(ToyLook look, const std::vector<ToyLook>& parts)>;

    // `stillWanted` is asked before answering: a newer load, or an owner that went, drops this one.
    static void Start(const Core::ToyConfigPtr& config, const LoadLook& load, std::function<bool()> stillWanted, Done done);
};

}  // namespace QuenbyKids::Molari::UI
