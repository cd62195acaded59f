// Tool skins and backgrounds in the shipped main menu: the skin grid's layout and choice, the
// skin list, and the background strip, each opened by its scene button.

#include "PanelFakes.h"
#include "PanelsWorld.h"

#include "engine/content/ObjectTemplate.h"
#include "framework/audio/AudioController.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/menus/panels/CustomizeBackgroundView.h"
#include "game/menus/panels/CustomizeImageSlot.h"
#include "game/menus/panels/CustomizeItemChooseSlot.h"
#include "game/menus/panels/CustomizeItemChooseView.h"
#include "game/menus/panels/CustomizeItemSlot.h"
#include "game/menus/panels/CustomizeToolsView.h"
#include "game/shell/ScrollButton.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/IToolsConfigModel.h"

using namespace MenuPanels;
using QuenbyKids::Molari::UI::CustomizeImageSlot;
using QuenbyKids::Molari::UI::ScrollButton;
using QuenbyKids::Molari::UI::Views::CustomizeBackgroundView;
using QuenbyKids::Molari::UI::Views::CustomizeItemChooseView;
using QuenbyKids::Molari::UI::Views::CustomizeItemSlot;
using QuenbyKids::Molari::UI::Views::CustomizeToolsView;

namespace {

// Offers two ways to reach a view. Unmediated gives a bare copy that the test fills through Init,
// with fake tools if it likes; Grid gives the scene's own panel, which is opened by a click and
// fed by its mediator. Tools and IndexOf read the shipped tool list, whose order is also the order
// of the grid's columns.
class CustomizeWorld : public PanelsWorld {
public:
    // A copy of a panel template kept under an inactive holder: it never registers, so the
    // test feeds it.
    template <class T>
    T* Unmediated(const char* templatePath) {
        // A failed load or a missing component gives null after the expectation, so a caller
        // checks the result before using it.
        auto tmpl = content->Load<Engine::ObjectTemplate>(templatePath);
        EXPECT_NE(tmpl, nullptr) << templatePath;
        Engine::GameObject& holder = World().CreateObject("Holder");
        // The holder is switched off before the copy is made under it, so the copy is at no time
        // active in the hierarchy.
        holder.SetActive(false);
        Engine::GameObject* copy = tmpl != nullptr ? content->Instantiate(*tmpl, &holder) : nullptr;
        return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }
    // Needs an open main menu, because the panel is looked up in the scene and used at once.
    CustomizeToolsView* Grid() { return Find("Canvas/CustomizeItemPanel")->GetComponent<CustomizeToolsView>(); }
    std::shared_ptr<const Config::IToolsConfigModel> Tools() { return Injection().Get<Config::IToolsConfigModel>(); }
    int IndexOf(const std::string& tool) {
        const auto tools = Tools()->Tools();
        for (std::size_t i = 0; i < tools.size(); ++i)
            if (tools[i]->Name() == tool) return static_cast<int>(i);
        // An unknown name fails the test here and returns -1, which is no valid slot index.
        ADD_FAILURE() << tool;
        return -1;
    }
};

}  // namespace

TEST(CustomizeTools, EveryToolIsAColumnWithItsSkinsRunningDown) {
    struct Case {
        std::vector<int> skins;  // per tool
        std::size_t cells;
        int columns;
    };
    // The second case outgrows the minimum: eight tools with at most four skins give 8 x 4 = 32
    // cells.
    const Case cases[] = {
        {{2, 2, 1, 2, 2}, 18, 6},      // 6 x 3 at least: the sixth column and the third row are empty
        {{2, 3, 4, 2, 1, 2, 3, 2}, 32, 8},
    };
    CustomizeWorld menu;
    ASSERT_TRUE(menu.OpenMainMenu());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        auto* grid = menu.Unmediated<CustomizeToolsView>("Popups/CustomizeItemPanel");
        ASSERT_NE(grid, nullptr);
        auto tools = std::make_shared<FakeTools>(c.skins);
        grid->Init(menu.saves, tools, false);
        ASSERT_EQ(grid->Slots().size(), c.cells);
        EXPECT_EQ(grid->Columns(), c.columns);
        for (std::size_t cell = 0; cell < c.cells; ++cell) {
            const CustomizeItemSlot& slot = *grid->Slots()[cell];
            // Cells run row by row, with the tool as the column and the skin as the row. With 6
            // columns, cell 7 is tool 1, skin 1, and cell 13 is tool 1, skin 2, which is empty
            // because that tool has two skins.
            const int t = static_cast<int>(cell) % c.columns, s = static_cast<int>(cell) / c.columns;
            const bool hasSkin = t < static_cast<int>(c.skins.size()) && s < c.skins[t];
            EXPECT_EQ(slot.IsEmpty(), !hasSkin) << cell;
            if (!hasSkin) {
                EXPECT_FALSE(slot.ToolImage()->GetGameObject().ActiveSelf()) << cell;
                continue;
            }
            EXPECT_EQ(slot.ToolName(), "tool" + std::to_string(t)) << cell;
            EXPECT_EQ(slot.AppearanceIndex(), s) << cell;
            EXPECT_EQ(slot.ToolImage()->GetSprite()->name, "icon_tool" + std::to_string(t) + "_" + std::to_string(s)) << cell;
            EXPECT_EQ(slot.IsChecked(), s == 0) << "a tool without a choice shows its first skin chosen";
        }
        if (c.cells == 32) {
            // A fixed example beside the computed ones: 26 % 8 = 2 and 26 / 8 = 3, the fourth and
            // last skin of the tool that has the most.
            EXPECT_EQ(grid->Slots()[26]->ToolName() + "/" + std::to_string(grid->Slots()[26]->AppearanceIndex()), "tool2/3");
        }
    }
}

TEST(CustomizeTools, ChoosingASkinStoresItCountsItAndMovesTheMark) {
    CustomizeWorld menu;
    ASSERT_TRUE(menu.OpenMainMenu());
    menu.ClickAt("Canvas/StartScreen/SkinsButton");
    menu.harness.Step(2);
    CustomizeToolsView* grid = menu.Grid();
    ASSERT_TRUE(grid->GetGameObject().ActiveSelf());
    ASSERT_NE(grid->GetMediator(), nullptr);
    // The shipped tools: 12 columns of 3 rows.
    ASSERT_EQ(grid->Slots().size(), 36u);
    // This handle is taken before the click, so the checks after it show that the choice changes
    // the save already in memory.
    auto save = menu.saves->SaveData();
    EXPECT_EQ(save->CustomizeOpened(), 1) << "the first opening, before the mediator, counts too";
    EXPECT_TRUE(Brenk::AudioController::IsSoundPlaying("2295", Brenk::StreamGroup::VOICE));

    const int laser = menu.IndexOf("laser");
    CustomizeItemSlot* skin0 = grid->Slots()[static_cast<std::size_t>(laser)];
    // One row down in the same column is one full row of cells further on, so skin 1 of a tool
    // lies at its index plus 12.
    CustomizeItemSlot* skin1 = grid->Slots()[static_cast<std::size_t>(laser + grid->Columns())];
    ASSERT_TRUE(skin0->IsChecked());
    // The click goes through the screen position, so the slot must really be reachable there and
    // not just have a working handler.
    menu.harness.Click(menu.CentreOf(skin1->GetGameObject()));
    EXPECT_FALSE(skin0->IsChecked());
    EXPECT_TRUE(skin1->IsChecked());
    EXPECT_EQ(save->GetToolAppearanceIndex("laser"), 1);
    EXPECT_EQ(save->SkinsChanged(), 1);
    ASSERT_FALSE(menu.analytics->events.empty());
    const LoggedEvent& chosen = menu.analytics->events.back();
    EXPECT_EQ(chosen.name, "item_choose");
    ASSERT_EQ(chosen.params.size(), 2u);
    EXPECT_EQ(chosen.params[0].Name(), "item_N");
    // The event counts skins from one: the stored index 1 is reported as item 2.
    EXPECT_EQ(chosen.params[0].IntValue(), 2);
    EXPECT_EQ(chosen.params[1].Name(), "item_name");
    EXPECT_EQ(chosen.params[1].StringValue(), "laser");

    // The chosen skin and an empty cell take no click.
    const std::size_t events = menu.analytics->events.size();
    menu.harness.Click(menu.CentreOf(skin1->GetGameObject()));
    // Two rows down is where a third laser skin would be. The laser has only skins 0 and 1, so the
    // cell is there just to fill the grid.
    menu.harness.Click(menu.CentreOf(grid->Slots()[static_cast<std::size_t>(laser + 2 * grid->Columns())]->GetGameObject()));
    EXPECT_EQ(menu.analytics->events.size(), events);
    EXPECT_EQ(save->SkinsChanged(), 1);

    // It was written: the stored save says the same.
    menu.saves->Load();
    // The save is asked for again after Load, so the values come from the stored record and not
    // from the one held since the opening.
    EXPECT_EQ(menu.saves->SaveData()->GetToolAppearanceIndex("laser"), 1);
    EXPECT_EQ(menu.saves->SaveData()->SkinsChanged(), 1);

    // Closing logs; each later opening counts again.
    menu.ClickAt("Canvas/CustomizeItemPanel/Panel/Close");
    EXPECT_FALSE(grid->GetGameObject().ActiveSelf());
    EXPECT_EQ(menu.analytics->Names().back(), "items_close");
    menu.ClickAt("Canvas/StartScreen/SkinsButton");
    // The count goes on from the reloaded save, so reaching 2 also shows that the first opening
    // had been stored.
    EXPECT_EQ(menu.saves->SaveData()->CustomizeOpened(), 2);
}

TEST(CustomizeTools, ASavedSkinBeyondTheToolsSkinsReadsAsTheFirst) {
    CustomizeWorld menu;
    ASSERT_TRUE(menu.OpenMainMenu());
    // The index is planted before either panel opens, so both have to deal with a value for which
    // the laser has no skin.
    menu.saves->SaveData()->AddAppearanceSave("laser", 7);
    menu.ClickAt("Canvas/StartScreen/SkinsButton");
    menu.harness.Step(2);
    const int laser = menu.IndexOf("laser");
    // The mark falls on row 0 of the laser's column, the first skin, instead of being missing from
    // the whole column.
    EXPECT_TRUE(menu.Grid()->Slots()[static_cast<std::size_t>(laser)]->IsChecked());
    menu.ClickAt("Canvas/CustomizeItemPanel/Panel/Close");
    menu.ClickAt("Canvas/StartScreen/SkinListButton");
    menu.harness.Step(2);
    auto* list = menu.Find("Canvas/CustomizeItemChooseList")->GetComponent<CustomizeItemChooseView>();
    ASSERT_EQ(list->Slots().size(), 12u);
    ASSERT_NE(list->Slots()[static_cast<std::size_t>(laser)]->AppearanceView(), nullptr);
    // The list falls back in the same way as the grid. The suffix belongs to the name of an
    // instantiated copy, so the view is made from the template of skin 0.
    EXPECT_EQ(list->Slots()[static_cast<std::size_t>(laser)]->AppearanceView()->Name(), "skin_laser_0(Clone)");
}

TEST(CustomizeItemChoose, TheListShowsToolsWithSeveralSkinsInTheirChosenSkinAfterEachChoice) {
    CustomizeWorld menu;
    ASSERT_TRUE(menu.OpenMainMenu());
    // A single-skin tool is in the grid but not in the list.
    {
        // The fake tools have 2, 1 and 3 skins. The middle one is left out, which leaves two
        // entries. The inner scope keeps this bare list apart from the scene's list below.
        auto* list = menu.Unmediated<CustomizeItemChooseView>("Popups/CustomizeItemChooseList");
        ASSERT_NE(list, nullptr);
        list->Init(std::make_shared<FakeTools>(std::vector<int>{2, 1, 3}), menu.saves);
        EXPECT_EQ(list->Slots().size(), 2u);
    }
    menu.ClickAt("Canvas/StartScreen/SkinListButton");
    menu.harness.Step(3);
    auto* list = menu.Find("Canvas/CustomizeItemChooseList")->GetComponent<CustomizeItemChooseView>();
    ASSERT_NE(list->GetMediator(), nullptr);
    // All 12 shipped tools appear here, so a tool's index in the config is also its place in the
    // list. With a single-skin tool among them, later entries would move up and the indexes below
    // would be wrong.
    ASSERT_EQ(list->Slots().size(), 12u);
    const int drill = menu.IndexOf("drill");
    EXPECT_EQ(list->Slots()[static_cast<std::size_t>(drill)]->AppearanceView()->Name(), "skin_drill_0(Clone)");

    // A tap on an entry closes the list; a choice on the grid shows at the next opening.
    menu.harness.Click(menu.CentreOf(list->Slots()[0]->GetGameObject()));
    EXPECT_FALSE(list->GetGameObject().ActiveSelf());
    menu.ClickAt("Canvas/StartScreen/SkinsButton");
    menu.harness.Step(2);
    CustomizeToolsView* grid = menu.Grid();
    // Two rows down from the drill's first skin is its skin 2, at its index plus 24.
    menu.harness.Click(menu.CentreOf(grid->Slots()[static_cast<std::size_t>(drill + 2 * grid->Columns())]->GetGameObject()));
    menu.ClickAt("Canvas/CustomizeItemPanel/Panel/Close");
    menu.ClickAt("Canvas/StartScreen/SkinListButton");
    menu.harness.Step(2);
    // The same view object is used after closing and opening again. A count that is still 12 shows
    // that a new opening replaces the entries and does not add to them.
    ASSERT_EQ(list->Slots().size(), 12u);
    EXPECT_EQ(list->Slots()[static_cast<std::size_t>(drill)]->AppearanceView()->Name(), "skin_drill_2(Clone)");
}

TEST(CustomizeBackground, TheSavedBackgroundShowsAndAChoiceIsStoredAtOnce) {
    struct Case {
        int saved;
        int shown;
    };
    // There are four backgrounds, so 2 is shown as saved, while 9 lies past the end and -1 before
    // the start, and both show the first.
    const Case cases[] = {{2, 2}, {9, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        CustomizeWorld menu;
        ASSERT_TRUE(menu.OpenMainMenu());
        menu.saves->SaveData()->SetBackgroundIndex(c.saved);
        // The index is set and saved before the click, because the panel takes the background to
        // show from the save when it opens.
        menu.saves->Save();
        menu.ClickAt("Canvas/StartScreen/BackgroundsButton");
        menu.harness.Step(2);
        auto* panel = menu.Find("Canvas/CustomizeBackgroundPanel")->GetComponent<CustomizeBackgroundView>();
        ASSERT_NE(panel->GetMediator(), nullptr);
        const auto& backgrounds = menu.Injection().Get<Config::IMolariGameConfig>()->Backgrounds();
        ASSERT_EQ(backgrounds.size(), 4u);
        EXPECT_EQ(panel->Image()->GetSprite(), backgrounds[static_cast<std::size_t>(c.shown)].asset);
        ASSERT_EQ(panel->Items().size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(static_cast<CustomizeImageSlot*>(panel->Items()[i])->Image()->GetSprite(), backgrounds[i].asset) << i;
        // The fallback is for display only: a saved 9 or -1 stays in the save until the player
        // chooses something.
        EXPECT_EQ(menu.saves->SaveData()->BackgroundSpriteIndex(), c.saved) << "showing writes nothing";

        int changed = 0;
        // The listener is added after the panel has opened, so the counter sees the choice alone.
        // One click must raise the event exactly once.
        menu.saves->OnBackgroundChange().AddListener([&changed] { ++changed; });
        menu.harness.Click(menu.CentreOf(panel->Items()[1]->GetGameObject()));
        EXPECT_EQ(panel->Image()->GetSprite(), backgrounds[1].asset);
        EXPECT_EQ(changed, 1);
        // The test does not save after the click, so the index 1 found after loading was written
        // by the choice itself.
        menu.saves->Load();
        EXPECT_EQ(menu.saves->SaveData()->BackgroundSpriteIndex(), 1);
    }
}

TEST(CustomizeBackground, HeldScrollButtonsMoveTheStripEachFrameAndLeftWins) {
    struct Case {
        const char* name;
        bool left, right;
        float perFrame;
    };
    // With both buttons held the moves do not cancel out: the expected step is that of the left
    // button alone.
    const Case cases[] = {{"left", true, false, -0.01f}, {"right", false, true, 0.01f}, {"both", true, true, -0.01f}, {"none", false, false, 0.0f}};
    CustomizeWorld menu;
    ASSERT_TRUE(menu.OpenMainMenu());
    menu.ClickAt("Canvas/StartScreen/BackgroundsButton");
    menu.harness.Step(2);
    auto* strip = menu.Find("Canvas/CustomizeBackgroundPanel/Panel/Strip")->GetComponent<Engine::ScrollRect>();
    auto* left = menu.Find("Canvas/CustomizeBackgroundPanel/Panel/ScrollLeft")->GetComponent<ScrollButton>();
    auto* right = menu.Find("Canvas/CustomizeBackgroundPanel/Panel/ScrollRight")->GetComponent<ScrollButton>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The middle leaves room on both sides: ten frames of 0.01 end at 0.4 or 0.6, far from the
        // ends at 0 and 1. It also wipes out the move of the case before.
        strip->SetHorizontalNormalizedPosition(0.5f);
        // The flags are set directly, which stands for a button held down over all ten frames
        // without keeping a pointer on it.
        left->IsPressed = c.left;
        right->IsPressed = c.right;
        menu.harness.Step(10);
        left->IsPressed = right->IsPressed = false;
        // The tolerance is slightly more than one frame's move, so one frame more or less passes,
        // while moving left, moving right and standing still remain 0.1 apart.
        EXPECT_NEAR(strip->HorizontalNormalizedPosition(), 0.5f + 10 * c.perFrame, 0.011f);
    }
}
