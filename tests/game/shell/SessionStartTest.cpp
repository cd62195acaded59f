/*
 * Starts the application twice on the same folders and checks that the stored session number goes
 * from 1 to 2. Each start builds its own World and Content, so the count can pass between them
 * only through the preferences file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/WorldOptions.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "framework/services/StaticState.h"
#include "game/shell/MolariRunner.h"
#include "game/shell/ShellComponents.h"
#include "services/analytics/SessionNumberModel.h"

namespace {

// One start of the application on the given folders: the start-up object, two frames, quit.
int StartOnce(const Engine::Paths& paths) {
    // Both starts share one process; the framework's statics from the first would otherwise live
    // on into the second.
    Brenk::StaticState::ResetAll();
    Engine::WorldOptions wo;
    wo.paths = paths;
    wo.preferencesFile = paths.persistentData / "preferences.json";
    Engine::World world(std::move(wo));
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    QuenbyKids::Molari::Core::RegisterShellComponents(components);
    Engine::Content content(world, components, records);
    Quenby::Core::Runner::StartUp(content);
    world.Tick(1.0f / 60.0f);
    world.Tick(1.0f / 60.0f);
    // The default of -1 can't be mistaken for a count, so a missing key fails the test.
    const int number = world.Prefs().GetInt(QuenbyKids::Molari::Core::Services::SessionNumberModel::kPrefsKey, -1);
    // Dropped without a quit: the next-frame flush alone must have made the count durable.
    world.Scenes().UnloadAll();
    return number;
}

}  // namespace

TEST(SessionStartTest, EachApplicationStartCountsOneSession) {
    const Engine::Paths paths = Engine::Paths::Temporary("session");
    std::filesystem::copy(GAME_RESOURCES, paths.resources, std::filesystem::copy_options::recursive);
    EXPECT_EQ(StartOnce(paths), 1);
    EXPECT_EQ(StartOnce(paths), 2);
    std::error_code ec;
    // The error_code overload doesn't throw, so a failed clean-up can't fail the test.
    std::filesystem::remove_all(paths.persistentData.parent_path(), ec);
}
