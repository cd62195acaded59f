#pragma once
// Opens every screen of the main menu once, by clicks at the scene objects' centres, in a
// whole-game World standing in the menu: the wheel on a bonus day and the extra gifts after
// it (one cancelled video, one watched), menu loads until the rating prompt shows (its confirm
// through the parental gate), back from the patient choice to the start screen (the gate
// again), the settings through the gate (one wrong answer first), then
// the album, the skin grid and list, the upgrades, the backgrounds and the toy shelf.
// Each screen's analytics, save fields and the "voiting" counter are checked as it goes.
//
// The World must be in "main_menu" with the curtain up and listening and no popup open; the
// save's photo count must match the photo files in the persistent-data folder.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdsStandIn.h"
#include "engine/web/DesktopUrlOpener.h"
#include "tests/game/treatment/VisitWorld.h"

namespace Engine {
class GameObject;
class IUrlOpener;
class INativeBridge;
}  // namespace Engine

namespace VisitTesting {

class MenuTour {
public:
    struct Report {
        bool completed = false;                  // every screen was reached and driven
        std::vector<std::string> events;         // analytics names logged during the tour, in order
        std::vector<int> albumPhotos;            // photo numbers the album showed, page after page
        int menuLoads = 0;                       // menu loads the tour made
        int promptLoad = 0;                      // which of them showed the rating prompt (1-based)
        int voitingBefore = 0, voitingAfter = 0;
        int gameDayBefore = 0, gameDayAfter = 0;
        std::string skinTool;                    // the skin chosen on the grid
        int skinIndex = -1;
        std::string upgradedTool;                // the tool raised on the upgrade screen
        int upgradedLevel = 0;
        int backgroundIndex = -1;                // the background chosen
        std::vector<std::string> errors;         // error lines logged during the tour
    };

    // Without `ads` the tour puts its own stand-in behind the ads facade for its run.
    explicit MenuTour(VisitWorld& world, Engine::AdsStandIn* ads = nullptr);
    ~MenuTour();
    MenuTour(const MenuTour&) = delete;
    MenuTour& operator=(const MenuTour&) = delete;

    Report Run();

private:
    bool BonusDay();
    bool ExtraGifts();
    bool RatingPrompt();
    bool BackToTheStartScreen();
    bool Settings();
    bool Album();
    bool Skins();
    bool SkinList();
    bool Upgrades();
    bool Backgrounds();
    bool ToyShelf();
    bool CheckSave();

    // Leaves the menu for another scene and loads it again, as a visit's end does.
    bool ReloadMenu();
    bool WaitForCurtain(int frames = 600);
    bool StepUntil(const std::function<bool()>& done, int frames = 600) { return world_.StepUntil(done, frames); }
    // Inactive objects too, below an active root.
    Engine::GameObject* Find(const std::string& path);
    bool Click(const std::string& path);
    bool Active(const std::string& path);
    bool AnswerGate(bool right);
    int Voiting();
    std::vector<std::string> EventsSince(std::size_t mark) const;
    bool ExpectEvents(std::size_t mark, const std::vector<std::string>& expected, const char* screen) const;
    bool Require(bool ok, const std::string& what);

    VisitWorld& world_;
    Engine::AdsStandIn* ads_;
    std::unique_ptr<Engine::AdsStandIn> ownAds_;
    Engine::DesktopUrlOpener opener_;
    Engine::INativeBridge* previousBridge_ = nullptr;
    Engine::IUrlOpener* previousOpener_ = nullptr;
    std::optional<std::string> previousClock_;
    Report report_;
    std::size_t firstLog_ = 0;
    int shownBefore_ = 0;
};

}  // namespace VisitTesting
