/*
 * Polls the back key each frame and resolves it through a fixed table for the current scene. A row
 * pairs an object name with a plain function that acts on the object found, so a new panel needs a
 * row and no change to the search. Row order is priority, since the first object found ends the
 * search.
 */
#include "game/shell/EscapeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/shell/BaseScreenView.h"
#include "game/shell/GoHomeButtonView.h"
#include "game/shell/GoHomeView.h"
#include "game/shell/IBackKeyTarget.h"
#include "game/shell/SceneLoader.h"

namespace {

using QuenbyKids::Molari::UI::Views::GoHomeButtonView;
using QuenbyKids::Molari::UI::Views::GoHomeView;

// One instance per view type gives the tables a plain function pointer; an object without that
// component is left alone.
template <class TView>
void GoBackOf(Engine::GameObject& object) {
    if (auto* view = object.GetComponent<TView>()) view->GoBack();
}

void Deactivate(Engine::GameObject& object) { object.SetActive(false); }

// Rows with a null action name panels of the menus and the treatment whose views are
// still to come (AdditionalGiftScreen, SettingsPanelView): they fill in as those exist.
constexpr EscapeController::Route kMainMenu[] = {
    {"AddGiftScreen", nullptr},
    {"ConvStep", &GoBackOf<BaseScreenView>},
    // The shelf's puzzle screen sits outside the shelf: its back shows the shelf again.
    {"PuzzleScreen", &GoBackOf<BaseScreenView>},
    {"ToysPanel", &GoBackOf<BaseScreenView>},
    {"AlbumPanel", &GoBackOf<BaseScreenView>},
    {"CustomizeItemPanel", &Deactivate},
    {"SettingsScreen", nullptr},
};
// The popup comes before the button that opens it: with both present, back closes the popup
// instead of asking for it again.
constexpr EscapeController::Route kRunner[] = {
    {"BackScreen", &GoBackOf<GoHomeView>},
    {"BackButton", &GoBackOf<GoHomeButtonView>},
};
constexpr EscapeController::Route kTest[] = {
    {"PuzzlePanel", &GoBackOf<IBackKeyTarget>},
    {"BackScreen", &GoBackOf<GoHomeView>},
    {"BackButton", &GoBackOf<GoHomeButtonView>},
};

}  // namespace

std::span<const EscapeController::Route> EscapeController::RoutesOf(Brenk::Scenes scene) {
    switch (scene) {
        case Brenk::Scenes::main_menu: return kMainMenu;
        case Brenk::Scenes::runner: return kRunner;
        case Brenk::Scenes::test: return kTest;
        // An empty span makes the search run zero times; the tables themselves are static, so a
        // returned span stays valid.
        default: return {};
    }
}

void EscapeController::Awake() { GetWorld().Scenes().DontDestroyOnLoad(GetGameObject()); }

void EscapeController::Update() {
    Engine::World& world = GetWorld();
    if (!world.GetInput().GetKeyDown(Engine::Key::Escape) || Brenk::SceneLoader::IsLoadingLevel()) return;
    const Brenk::Scenes scene = Brenk::SceneLoader::GetCurrentScene();
    for (const Route& route : RoutesOf(scene)) {
        Engine::GameObject* object = world.FindObject(route.objectName);
        if (object == nullptr) continue;
        if (route.action != nullptr) route.action(*object);
        // Outside the action test, so a null action uses up the key too: with AddGiftScreen and
        // ToysPanel both found, ToysPanel stays as it is.
        return;
    }
    // Reached only when no row matched; in any other scene the key then does nothing.
    if (scene == Brenk::Scenes::main_menu) world.GetApplication().Quit();
}
