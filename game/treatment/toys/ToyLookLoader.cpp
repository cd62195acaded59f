/*
 * Collects many separate asset answers into one. Each set load makes a shared block with a slot
 * for every requested asset and a count of answers, and its callbacks keep the block alive by
 * holding it. An answer fills its own slot, so the result follows the order of the request, not of
 * arrival. The answer that completes the set asks whether it is still wanted and hands it over; if
 * one load never answers, the set never does.
 */
#include "game/treatment/toys/ToyLookLoader.h"

#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/content/ObjectTemplate.h"
#include "game/state/AssetLoader.h"
#include "game/state/IToyConfig.h"

namespace QuenbyKids::Molari::UI {

// Both callbacks hold only a weak copy of the token, so a pending request does not prolong the
// owner's life. The token is tested before `onLoaded` runs, since that callback may hold a raw
// pointer to the owner.
void ToyLookLoader::LoadOne(const std::weak_ptr<int>& alive, const std::string& asset, std::function<void(ToyLook)> onLoaded) {
    static constexpr const char* kBundle = "puzzles";
    Engine::Log::Info(std::string("Asset added to load: ") + kBundle);
    Quenby::Core::Services::AssetLoader::LoadAsset<Engine::ObjectTemplate>(
        {kBundle, asset},
        [alive, onLoaded](std::shared_ptr<const Engine::ObjectTemplate> loaded) {
            if (!alive.expired()) onLoaded(std::move(loaded));
        },
        [alive, onLoaded] {
            if (!alive.expired()) onLoaded(nullptr);
        });
}

void ToyLookLoader::LoadLooks(const std::vector<Core::ToyConfigPtr>& configs, const LoadLook& load,
                              std::function<bool()> stillWanted, std::function<void(const std::vector<ToyLook>&)> done) {
    struct Fill {
        std::vector<ToyLook> looks;
        std::size_t answered = 0;
        bool finished = false;
        std::function<bool()> stillWanted;
        std::function<void(const std::vector<ToyLook>&)> done;
    };
    auto fill = std::make_shared<Fill>();
    // Sized before the first request, because an answer may arrive inside `load` itself and writes
    // straight to its index.
    fill->looks.resize(configs.size());
    fill->stillWanted = std::move(stillWanted);
    fill->done = std::move(done);
    auto finish = [fill] {
        // With three toys the first two answers stop here (1 < 3, 2 < 3) and the third passes.
        // `finished` stops the closing call below when every answer already came during the loop.
        if (fill->finished || fill->answered < fill->looks.size()) return;
        fill->finished = true;
        if (fill->stillWanted && !fill->stillWanted()) return;
        fill->done(fill->looks);
    };
    for (std::size_t i = 0; i < configs.size(); ++i)
        load(configs[i]->AppearancePath(), [fill, i, finish](ToyLook look) {
            fill->looks[i] = std::move(look);
            ++fill->answered;
            finish();
        });
    finish();  // no toys: answered at once
}

void ToyLookLoader::LoadPuzzle(const Core::ToyConfigPtr& config, const LoadLook& load, std::function<bool()> stillWanted,
                          Done done) {
    struct Puzzle {
        ToyLook look;
        // A failed look is null, just like one not answered yet, so the answer needs its own flag.
        bool lookAnswered = false;
        std::vector<ToyLook> parts;
        std::size_t partsAnswered = 0;
        bool finished = false;
        std::function<bool()> stillWanted;
        Done done;
    };
    auto puzzle = std::make_shared<Puzzle>();
    const auto paths = config->PartsPath();
    puzzle->parts.resize(paths.size());
    puzzle->stillWanted = std::move(stillWanted);
    puzzle->done = std::move(done);
    auto finish = [puzzle] {
        // A toy with two parts needs three answers in whatever order; one without parts is
        // complete as soon as its look answers.
        if (puzzle->finished || !puzzle->lookAnswered || puzzle->partsAnswered < puzzle->parts.size()) return;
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
