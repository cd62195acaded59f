// The game-wide context's save bindings: one manager for every context, a new
// provider per injection, both on the World's preferences store.

#include "ShellFixture.h"

#include "engine/inject/Context.h"
#include "engine/storage/Preferences.h"
#include "game/shell/MainGameContext.h"
#include "game/state/PreferencesSaveProvider.h"
#include "game/state/SaveManager.h"

using namespace QuenbyKids::Molari;

TEST_F(ShellFixture, OneSaveManagerForEveryContextOnTheWorldsPreferences) {
    Core::Runner* runner = StartRunner();
    ASSERT_NE(runner, nullptr);
    auto& root = runner->GetMainContext()->Injection();
    Engine::Inject::Context scene;
    scene.Start();

    const auto manager = root.Get<Saving::ISaveManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(scene.Injection().Get<Saving::ISaveManager>(), manager);
    EXPECT_NE(root.Get<Saving::ISaveProvider>(), root.Get<Saving::ISaveProvider>());

    manager->SaveData()->SetMoney(12);
    manager->Save();
    EXPECT_NE(harness.GetWorld().Prefs().GetString(Saving::PreferencesSaveProvider::SAVE_DATA_NAME).find("<Money>12</Money>"),
              std::string::npos);
    scene.Stop();
}
