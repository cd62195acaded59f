/*
 * Gathers a toy's look and its parts, requested one by one through the caller's `load`, into a
 * single answer. The callbacks share one block, and each calls the same completion check after
 * storing its result, so the order of arrival does not matter.
 */
#include "game/treatment/toys/ToyPuzzleLoad.h"

#include <memory>
#include <utility>

#include "game/state/IToyConfig.h"

namespace QuenbyKids::Molari::UI {

void ToyPuzzleLoad::Start(const Core::ToyConfigPtr& config, const LoadLook& load, std::function<bool()> stillWanted,
                          Done done) {
    struct Puzzle {
        ToyLook look;
        bool lookAnswered = false;
        std::vector<ToyLook> parts;
        std::size_t partsAnswered = 0;
        bool finished = false;
        std::function<bool()> stillWanted;
        Done done;
    };
    auto puzzle = std::make_shared<Puzzle>();
    const auto paths = config->PartsPath();
    // The slots exist before the first request, as `load` may answer at once; their number is also
    // the count of answers waited for.
    puzzle->parts.resize(paths.size());
    puzzle->stillWanted = std::move(stillWanted);
    puzzle->done = std::move(done);
    auto finish = [puzzle] {
        if (puzzle->finished || !puzzle->lookAnswered || puzzle->partsAnswered < puzzle->parts.size()) return;
        // Set before `stillWanted` is asked, so a set that is refused stays refused.
        puzzle->finished = true;
        if (puzzle->stillWanted && !puzzle->stillWanted()) return;
        puzzle->done(puzzle->look, puzzle->parts);
    };
    load(config->AppearancePath(), [puzzle, finish](ToyLook look) {
        puzzle->look = std::move(look);
        puzzle->lookAnswered = true;
        finish();
    });
    for (std::size_t i = 0; i < paths.size(); ++i)
        load(paths[i].Path, [puzzle, i, finish](ToyLook part) {
            puzzle->parts[i] = std::move(part);
            ++puzzle->partsAnswered;
            finish();
        });
}

}  // namespace QuenbyKids::Molari::UI
