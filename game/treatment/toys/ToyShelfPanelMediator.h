#pragma once
// Fills the toy shelf from every configured toy's look (behind the curtain,
// the shelf transparent until all looks are in), opens a SHADED toy's puzzle
// screen, and on the game's shared puzzle signal saves the toy as assembled
// and refills the shelf. Logs "toys_open" at each opening and "toys_close" at
// each closing. Back from the shelf hides it; back from the puzzle screen
// closes that screen and shows the shelf again.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/shell/BaseScreenMediator.h"
#include "game/shell/GameSignals.h"
#include "game/treatment/toys/ToyLook.h"
#include "game/treatment/toys/ToyShelfPanelView.h"

namespace QuenbyKids::Molari::Core::Config {
class IMolariGameConfig;
}

namespace QuenbyKids::Molari::UI {

class ToyShelfPanelMediator final : public BaseScreenMediator<Views::ToyShelfPanelView> {
public:
    static constexpr const char* BUNDLE_NAME = "puzzles";

    void Inject(Engine::Inject::Injector& in) override;

protected:
    void GoBack() override;
    void OnScreenRegister() override;
    void OnScreenRemove() override;

private:
    void LoadAllToys();
    void LoadToy(const Core::ToyConfigPtr& config);
    void PuzzleCombined(Core::ToyConfigPtr config, ToyAppearance* look);
    void OnToyClick(Views::IToyView* icon);
    void OnPuzzleBack();
    void LogOpen();
    void LogClose();
    // Asks for one asset of bundle "puzzles"; a failed load answers with an empty look.
    void LoadLook(const std::string& asset, std::function<void(ToyLook)> onLoaded);

    std::shared_ptr<Core::PuzzleCombinedSignal> onPuzzleCombined_;
    std::shared_ptr<Saving::ISaveManager> saveManager_;
    std::shared_ptr<Core::Config::IMolariGameConfig> molariConfig_;
    std::shared_ptr<Core::FakeLoaderSignal> fakeLoaderSignal_;

    // A newer fill or puzzle makes the answers of the older one stale.
    std::uint32_t shelfLoad_ = 0;
    std::uint32_t puzzleLoad_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace QuenbyKids::Molari::UI
