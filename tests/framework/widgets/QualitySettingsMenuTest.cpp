/*
 * Drives the quality menu from its starting level to the stored preference on hand-built objects
 * instead of a scene. Menu wires a bar, a name and two click handlers to the component, and Press
 * sends clicks to those handlers. A press moves the target level and its preference at once, while
 * the application's level changes only when the menu's object is switched off. A second menu in
 * the same world shows that the preference is read back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "framework/services/PointerClickHandler.h"
#include "framework/widgets/QualitySettingsMenu.h"
#include "tests/framework/services/FrameworkTestSupport.h"

using Brenk::QualitySettingsMenu;

namespace {

struct Menu {
    explicit Menu(Engine::World& world) {
        auto& root = world.CreateObject("quality");
        // The root stays inactive until the four references are set, so the component is not
        // switched on while they are empty.
        root.SetActive(false);
        menu = &root.AddComponent<QualitySettingsMenu>();
        bar = &world.CreateObject("fill");
        name = &world.CreateObject("name").AddComponent<Engine::Text>();
        up = &world.CreateObject("up").AddComponent<Brenk::PointerClickHandler>();
        down = &world.CreateObject("down").AddComponent<Brenk::PointerClickHandler>();
        menu->fillProgress = bar->SelfRef();
        menu->levelName = name->SelfRef<Engine::Text>();
        menu->increaseLevel = up->SelfRef<Brenk::PointerClickHandler>();
        menu->decreaseLevel = down->SelfRef<Brenk::PointerClickHandler>();
        root.SetActive(true);
    }
    QualitySettingsMenu* menu;
    Engine::GameObject* bar;
    Engine::Text* name;
    Brenk::PointerClickHandler* up;
    Brenk::PointerClickHandler* down;
};

void Press(Brenk::PointerClickHandler& h) { static_cast<Engine::IPointerClickHandler&>(h).OnPointerClick({}); }

}  // namespace

TEST(QualitySettingsMenuTest, ThreeLevelsStoreAtOnceAndApplyOnClose) {
    FrameworkTest::FrameworkHarness h;
    auto& app = h.GetWorld().GetApplication();
    app.SetQualityLevel(1, true);
    Menu m(h.GetWorld());
    // levelCount is the highest index, not the number of levels: three levels give 2, and level 1
    // fills 1 / 2 of the bar.
    EXPECT_EQ(m.menu->levelCount, 2);
    EXPECT_FLOAT_EQ(m.bar->GetTransform().AnchorMax().x, 0.5f) << "level 1 of 2 fills half";
    EXPECT_EQ(m.name->GetText(), "Medium");

    Press(*m.up);
    Press(*m.up);  // already at the top
    EXPECT_EQ(m.menu->targetLevel, 2);
    EXPECT_EQ(h.GetWorld().Prefs().GetInt(QualitySettingsMenu::settingLevelPref, -1), 2);
    EXPECT_EQ(app.QualityLevel(), 1) << "applied only when the menu closes";
    m.menu->GetGameObject().SetActive(false);
    EXPECT_EQ(app.QualityLevel(), 2);

    // The next run puts the stored level back.
    app.SetQualityLevel(0, true);
    // Building the menu is enough to raise the level from 0 to the stored 2. The three presses
    // then give 1, 0 and 0 again.
    Menu again(h.GetWorld());
    EXPECT_EQ(app.QualityLevel(), 2);
    Press(*again.down);
    Press(*again.down);
    Press(*again.down);
    EXPECT_EQ(again.menu->targetLevel, 0);
}

TEST(QualitySettingsMenuTest, OneLevelShowsAFullBar) {
    Engine::Testing::HarnessOptions o;
    o.platform.qualityLevels = {"Only"};
    FrameworkTest::FrameworkHarness h(o);
    Menu m(h.GetWorld());
    // With levelCount 0 the fill cannot be a quotient of the two, so a full bar is expected.
    EXPECT_EQ(m.menu->levelCount, 0);
    EXPECT_FLOAT_EQ(m.bar->GetTransform().AnchorMax().x, 1.0f);
}
