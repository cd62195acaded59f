#pragma once
// Loads toy looks from bundle "puzzles" for the toy step and the toy shelf: one look
// for as long as its owner lives, the looks of a list of toys, or a toy's look with every
// one of its parts. A set answers once, when all of it is in (a look that failed stays empty).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/SignalPayloads.h"
#include "game/treatment/toys/ToyLook.h"

namespace QuenbyKids::Molari::UI {

class ToyLookLoader {
public:
    // Asks for one look by its asset path; the answer may come later, or never.
    using LoadLook = std::function<void(const std::string& asset, std::function<void(ToyLook)> onLoaded)>;
    using Done = std::function<void(ToyLook look, const std::vector<ToyLook>& parts)>;

    // One look; `onLoaded` gets nullptr when it fails, and nothing once `alive` has expired.
    static void LoadOne(const std::weak_ptr<int>& alive, const std::string& asset, std::function<void(ToyLook)> onLoaded);

    // The looks of `configs`, in their order. `stillWanted` is asked before answering: a
    // newer load, or an owner that went, drops this one.
    static void LoadLooks(const std::vector<Core::ToyConfigPtr>& configs, const LoadLook& load,
                          std::function<bool()> stillWanted, std::function<void(const std::vector<ToyLook>& looks)> done);
    // A toy's look and all its parts, answered as LoadLooks does.
    static void LoadPuzzle(const Core::ToyConfigPtr& config, const LoadLook& load, std::function<bool()> stillWanted, Done done);
};

}  // namespace QuenbyKids::Molari::UI
