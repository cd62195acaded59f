// Tool upgrades in the shipped main menu: the buttons made from the upgrade records, the shown
// and saved levels, the game day each press advances.

#include "PanelFakes.h"
#include "PanelsWorld.h"

#include "engine/content/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/panels/UpgradeToolView.h"
#include "game/menus/panels/UpgradeToolsScreenView.h"
#include "game/state/UpgradeSave.h"

using namespace MenuPanels;
using QuenbyKids::Molari::UI::Views::UpgradeToolsScreenView;
using QuenbyKids::Molari::UI::Views::UpgradeToolView;

namespace {

// Adds to the opened menu a screen built by hand from fakes, so a test chooses the tools, records
// and levels itself, and two readers for what is stored and what is shown.
class UpgradeWorld : public PanelsWorld {
public:
    // The screen from its template under an inactive holder (never mediated), over `config`;
    // its buttons are pressed through their click handler.
    UpgradeToolsScreenView* Screen(std::shared_ptr<FakeGameConfig> config, const FakeTools& tools) {
        auto tmpl = content->Load<Engine::ObjectTemplate>("Popups/UpgradeToolsPanel");
        Engine::GameObject& holder = World().CreateObject("Holder");
        // The holder is switched off before the copy is made under it, so the screen is never
        // active in the hierarchy, not even for a moment.
        holder.SetActive(false);
        auto* screen = content->Instantiate(*tmpl, &holder)->GetComponent<UpgradeToolsScreenView>();
        // Without a mediator the dependencies are set by hand, and before Init, which makes the
        // buttons from the records and the saved levels.
        screen->MolariConfig = std::move(config);
        screen->SaveManager = saves;
        screen->Init(tools.tools);
        return screen;
    }
    // A tool without an entry reads as 0, the same as one stored at level 0.
    int Saved(const std::string& tool) {
        for (const auto& entry : saves->SaveData()->Upgrades())
            if (entry->ToolName() == tool) return entry->Level();
        return 0;
    }
    static std::string Shown(UpgradeToolView& button) { return button.LevelText()->GetText(); }
};

}  // namespace

TEST(UpgradeTools, EachPressRaisesTheLevelUpToTheLevelsOfferedAndAdvancesTheGameDay) {
    UpgradeWorld menu;
    ASSERT_TRUE(menu.OpenMainMenu());
    FakeTools tools({1, 1});
    auto config = std::make_shared<FakeGameConfig>();
    // The record offers three levels and names only the first of the two tools, so the second gets
    // no button.
    config->upgrades.push_back(std::make_shared<FakeUpgrade>(3, std::vector<ToolPtr>{tools.tools[0]}));

    std::vector<std::string> dayTools;
    menu.saves->OnGameDayChange().AddListener([&dayTools](ToolPtr tool) { dayTools.push_back(tool ? tool->Name() : "?"); });
    // The day is read before the presses, so the table can count from it whatever day the save
    // starts on.
    const int day = menu.saves->SaveData()->GameDay();

    UpgradeToolsScreenView* screen = menu.Screen(config, tools);
    ASSERT_EQ(screen->Buttons().size(), 1u) << "a tool in no record has no button";
    UpgradeToolView& button = *screen->Buttons()[0];
    struct Press {
        std::string shown;
        int saved;
        int day;
    };
    // The shown level is the saved one plus one. With no entry the button shows 1; the first press
    // saves 1 and shows 2, the second saves 2 and shows 3. That is the last of the three levels,
    // so the third press saves nothing and does not advance the day.
    const Press presses[] = {{"2", 1, day + 1}, {"3", 2, day + 2}, {"3", 2, day + 2}};  // the third changes nothing
    EXPECT_EQ(UpgradeWorld::Shown(button), "1");
    for (const Press& p : presses) {
        button.OnClick(tools.tools[0], config->upgrades[0]);
        EXPECT_EQ(UpgradeWorld::Shown(button), p.shown);
        EXPECT_EQ(menu.Saved("tool0"), p.saved);
        EXPECT_EQ(menu.saves->SaveData()->GameDay(), p.day);
        EXPECT_TRUE(button.Button()->Interactable()) << "the last level reached by presses leaves it on";
    }
    // Two names for three presses: the press without effect sends no day change either.
    EXPECT_EQ(dayTools, (std::vector<std::string>{"tool0", "tool0"}));

    // Written at each press; a new screen shows the stored level and stays interactive.
    menu.saves->Load();
    // Loading reads the stored data again, so a level that had been raised only in memory would be
    // lost here.
    EXPECT_EQ(menu.Saved("tool0"), 2);
    UpgradeToolView& again = *menu.Screen(config, tools)->Buttons()[0];
    EXPECT_EQ(UpgradeWorld::Shown(again), "3");
    EXPECT_TRUE(again.Button()->Interactable());
}

TEST(UpgradeTools, TheSavedLevelDecidesTheShownLevelAndWhetherTheButtonStaysOn) {
    struct Case {
        int saved;  // -1: no entry
        int levels;
        std::string shown;
        bool interactable;
    };
    // The shown level is the saved one plus one and is not capped: 5 saved with 2 levels shows 6.
    // The button stays on while the saved level is below the number offered, so 2 of 3 is on and 3
    // of 3 is off. Presses stop at 2 of 3, so only a save that already holds 3 turns it off.
    const Case cases[] = {{-1, 3, "1", true}, {2, 3, "3", true}, {3, 3, "4", false}, {5, 2, "6", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        UpgradeWorld menu;
        ASSERT_TRUE(menu.OpenMainMenu());
        FakeTools tools({1});
        auto config = std::make_shared<FakeGameConfig>();
        config->upgrades.push_back(std::make_shared<FakeUpgrade>(c.levels, tools.tools));
        // For -1 no entry is added at all, which has to behave like level 0.
        if (c.saved >= 0) menu.saves->SaveData()->AddUpgrade(std::make_shared<QuenbyKids::Molari::Saving::UpgradeSave>("tool0", c.saved));
        menu.saves->Save();
        UpgradeToolView& button = *menu.Screen(config, tools)->Buttons()[0];
        EXPECT_EQ(UpgradeWorld::Shown(button), c.shown);
        EXPECT_EQ(button.Button()->Interactable(), c.interactable);
        const int day = menu.saves->SaveData()->GameDay();
        // The handler is called directly, past the button's own state, so a button that is off
        // must also refuse in its handler.
        button.OnClick(tools.tools[0], config->upgrades[0]);
        // Only the buttons that are off are checked: among the others the first case can still
        // rise, while 2 of 3 is on but already at its top.
        if (!c.interactable) {
            EXPECT_EQ(menu.saves->SaveData()->GameDay(), day);
        }
    }
}

TEST(UpgradeTools, AToolInTwoRecordsFollowsTheFirst) {
    UpgradeWorld menu;
    ASSERT_TRUE(menu.OpenMainMenu());
    FakeTools tools({1});
    auto config = std::make_shared<FakeGameConfig>();
    config->upgrades.push_back(std::make_shared<FakeUpgrade>(1, tools.tools));
    config->upgrades.push_back(std::make_shared<FakeUpgrade>(5, tools.tools));
    UpgradeToolView& button = *menu.Screen(config, tools)->Buttons()[0];
    // The lookup picks the record here, so its choice is tested too. By the second record, with
    // five levels, the press would show 2 and save 1.
    button.OnClick(tools.tools[0], UpgradeToolView::FindUpgrade(*config, *tools.tools[0]));
    EXPECT_EQ(UpgradeWorld::Shown(button), "1") << "one level offered: nothing to raise";
    EXPECT_EQ(menu.Saved("tool0"), 0);
}

TEST(UpgradeTools, TheShippedScreenHasAButtonPerUpgradableToolInItsChosenSkin) {
    UpgradeWorld menu;
    ASSERT_TRUE(menu.OpenMainMenu());
    menu.saves->SaveData()->AddAppearanceSave("drill", 2);
    // The skin index is stored as given; only the choice of the skin falls back, so the expected
    // list has skin 0 for the laser and skin 2 for the drill.
    menu.saves->SaveData()->AddAppearanceSave("laser", 9);  // beyond its skins: the first
    menu.saves->Save();
    menu.ClickAt("Canvas/StartScreen/UpgradesButton");
    menu.harness.Step(3);
    auto* screen = menu.Find("Canvas/UpgradeToolsPanel")->GetComponent<UpgradeToolsScreenView>();
    // This screen was opened by its real button in an active canvas, so unlike the hand-made one
    // it has a mediator.
    ASSERT_NE(screen->GetMediator(), nullptr);
    std::vector<std::string> skins;
    for (UpgradeToolView* button : screen->Buttons()) {
        ASSERT_NE(button->AppearanceView(), nullptr);
        EXPECT_EQ(button->GetGameObject().Parent(), menu.Find("Canvas/UpgradeToolsPanel/Panel/Buttons"));
        skins.push_back(button->AppearanceView()->Name());
    }
    // Every tool but toothbrush, scraper and the throat light, in the tools' order.
    EXPECT_EQ(skins, (std::vector<std::string>{"skin_magnifier_0(Clone)", "skin_laser_0(Clone)", "skin_drill_2(Clone)",
                                               "skin_filler_0(Clone)", "skin_vacuum_0(Clone)", "skin_syringe_0(Clone)",
                                               "skin_polisher_0(Clone)", "skin_tweezers_0(Clone)", "skin_puller_0(Clone)"}));
    // A real press through the pointer.
    const int day = menu.saves->SaveData()->GameDay();
    // Index 2 is the drill, after the magnifier and the laser in the order checked above.
    menu.harness.Click(menu.CentreOf(screen->Buttons()[2]->GetGameObject()));
    EXPECT_EQ(menu.Saved("drill"), 1);
    EXPECT_EQ(menu.saves->SaveData()->GameDay(), day + 1);
}
