// "Clear data" of the developer window on the running game: the stored entries
// go, and the save held in memory starts over, so a later save cannot write
// the cleared progress back.

#include "ShellFixture.h"

#include "engine/storage/Preferences.h"
#include "game/shell/MainGameContext.h"
#include "game/state/ISaveManager.h"
#include "game/state/PreferencesSaveProvider.h"
#include "services/devtools/HiddenWindow.h"

using namespace QuenbyKids::Molari;

TEST_F(ShellFixture, ClearDataLeavesAFreshSaveThatALaterSaveDoesNotUndo) {
    Core::Runner* runner = StartRunner();
    ASSERT_NE(runner, nullptr);
    const auto manager = runner->GetMainContext()->Injection().Get<Saving::ISaveManager>();
    const std::int32_t freshMoney = manager->SaveData()->Money();
    int moneySignals = 0;
    manager->OnMoneyChange().AddListener([&moneySignals] { ++moneySignals; });
    manager->SaveData()->SetMoney(freshMoney + 500);
    manager->Save();
    Engine::Preferences& prefs = harness.GetWorld().Prefs();
    prefs.SetInt("unlock.bear_toy", 1);

    Brenk::HiddenInformation::HiddenWindow window("main_menu", Brenk::HiddenInformation::HiddenWindow::CreateCanvas());
    window.ClearData();
    EXPECT_FALSE(prefs.HasKey(Saving::PreferencesSaveProvider::SAVE_DATA_NAME));
    EXPECT_FALSE(prefs.HasKey("unlock.bear_toy"));
    EXPECT_EQ(manager->SaveData()->Money(), freshMoney);

    // The game goes on and saves: what it writes is the fresh record, and the manager still relays.
    manager->Save();
    EXPECT_EQ(prefs.GetString(Saving::PreferencesSaveProvider::SAVE_DATA_NAME).find("<Money>" + std::to_string(freshMoney + 500)),
              std::string::npos);
    moneySignals = 0;
    manager->SaveData()->SetMoney(3);
    EXPECT_EQ(moneySignals, 1);
}
