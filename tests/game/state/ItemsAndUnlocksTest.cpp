/*
 * Covers the item database, the unlock service and the holder of the last won item. The database
 * sorts a plain list of descriptions into slots and, while being built, unlocks the default items
 * through the service, which stores each unlock as an integer preference. Most tests share a
 * fixture with in-memory preferences and a counter in place of a real flush; one uses a file to
 * show that an unlock reaches the disk.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "framework/services/StaticState.h"
#include "game/state/CustomizationItemModel.h"
#include "game/state/ItemDatabaseModel.h"
#include "game/state/LastWonItemModel.h"
#include "game/state/UnlockService.h"

using namespace QuenbyKids::Molari;
using Core::Config::ItemData;
using Core::Config::ItemDesc;
using Core::Models::ItemDatabaseModel;
using Core::Services::UnlockService;

namespace {

// Gives the sprite the same name as its path, so a test can tell from the name which image an item
// answered with.
Engine::AssetRef<Engine::Sprite> Look(const std::string& name) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    return {{.path = name}, sprite};
}

ItemDesc Desc(const char* id, CustomizationSlot slot, bool isDefault = false, const char* wheel = nullptr) {
    ItemDesc desc;
    desc.UnlockId = id;
    desc.ComplexId = std::string("group_") + id;
    desc.ResourceName = std::string("res_") + id;
    desc.Slot = slot;
    desc.Default = isDefault;
    desc.Image = Look(std::string("Sprites/") + id);
    // Left empty unless a name is given, which is the case in which the wheel preview falls back
    // to the normal image.
    if (wheel != nullptr) desc.WheelImage = Look(wheel);
    return desc;
}

std::vector<std::string> Ids(const Core::Models::SlotItems& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item->UnlockId());
    return ids;
}

// The service takes the preferences by reference and its callback raises the counter, so both
// members are declared before it and outlive it.
struct ItemsFixture : ::testing::Test {
    ItemsFixture() {
        // Two tools are defaults, the puzzle slot has none, and bear_2 and Bear_2 differ in case
        // alone. The tests below rely on these three facts and on this order.
        data.Items = {Desc("brush_red", CustomizationSlot::TOOL, true), Desc("bear_1", CustomizationSlot::PUZZLE),
                      Desc("brush_blue", CustomizationSlot::TOOL, true, "Sprites/wheel_blue"),
                      Desc("bear_2", CustomizationSlot::PUZZLE), Desc("Bear_2", CustomizationSlot::PUZZLE)};
    }
    ItemData data;
    Engine::Preferences prefs;
    int flushRequests = 0;
    std::shared_ptr<UnlockService> unlocks = std::make_shared<UnlockService>(prefs, [this] { ++flushRequests; });
};

}  // namespace

TEST_F(ItemsFixture, TheLastDefaultOfASlotWinsAndEveryDefaultIsUnlocked) {
    const ItemDatabaseModel db(&data, unlocks);
    ASSERT_NE(db.GetDefaultItemForSlot(CustomizationSlot::TOOL), nullptr);
    // Both tools are marked as default; the later one in the list replaces the earlier as the
    // slot's default, yet both end up unlocked.
    EXPECT_EQ(db.GetDefaultItemForSlot(CustomizationSlot::TOOL)->UnlockId(), "brush_blue");
    EXPECT_EQ(db.GetDefaultItemForSlot(CustomizationSlot::PUZZLE), nullptr);
    EXPECT_TRUE(unlocks->IsUnlocked("brush_red"));
    EXPECT_TRUE(unlocks->IsUnlocked("brush_blue"));
    EXPECT_FALSE(unlocks->IsUnlocked("bear_1"));
}

TEST_F(ItemsFixture, SlotsAreWalkedInListOrderEachTime) {
    const ItemDatabaseModel db(&data, unlocks);
    const auto tools = db.GetItemsForSlot(CustomizationSlot::TOOL);
    EXPECT_EQ(Ids(tools), (std::vector<std::string>{"brush_red", "brush_blue"}));
    // The same object is walked a second time, so a walk must not use it up.
    EXPECT_EQ(Ids(tools), (std::vector<std::string>{"brush_red", "brush_blue"}));
    EXPECT_EQ(Ids(db.GetItemsForSlot(CustomizationSlot::PUZZLE)), (std::vector<std::string>{"bear_1", "bear_2", "Bear_2"}));

    // Exact, case-sensitive match within the slot only.
    EXPECT_EQ(db.GetItemForSlot(CustomizationSlot::PUZZLE, "Bear_2")->ResourceName(), "res_Bear_2");
    // The id exists, but in the puzzle slot, so the tool slot answers null.
    EXPECT_EQ(db.GetItemForSlot(CustomizationSlot::TOOL, "bear_1"), nullptr);
    EXPECT_EQ(db.GetItemForSlot(CustomizationSlot::PUZZLE, "bear_9"), nullptr);

    const auto blue = db.GetItemForSlot(CustomizationSlot::TOOL, "brush_blue");
    EXPECT_EQ(blue->WheelPreview().Get()->name, "Sprites/wheel_blue");
    const auto red = db.GetItemForSlot(CustomizationSlot::TOOL, "brush_red");
    // No wheel image was given for the red brush, so its preview is the ordinary image.
    EXPECT_EQ(red->WheelPreview().Get()->name, "Sprites/brush_red");
    EXPECT_EQ(red->ComplexId(), "group_brush_red");
}

TEST_F(ItemsFixture, NoItemListLeavesTheDatabaseEmpty) {
    // A null list is accepted: the slots are empty and there is no default.
    const ItemDatabaseModel db(nullptr, unlocks);
    EXPECT_EQ(db.GetItemsForSlot(CustomizationSlot::TOOL).begin(), db.GetItemsForSlot(CustomizationSlot::TOOL).end());
    EXPECT_EQ(db.GetDefaultItemForSlot(CustomizationSlot::TOOL), nullptr);
}

TEST_F(ItemsFixture, UnlockWritesOneVerbatimKeyAndAsksForAFlush) {
    EXPECT_FALSE(unlocks->IsUnlocked("bear_1"));
    unlocks->Unlock("bear_1");
    // The key is "unlock." followed by the id exactly as given, which is why "Bear_1" stays
    // locked. Changing the prefix or the case would lose the unlocks players already have.
    EXPECT_EQ(prefs.GetInt("unlock.bear_1"), 1);
    EXPECT_TRUE(unlocks->IsUnlocked("bear_1"));
    EXPECT_FALSE(unlocks->IsUnlocked("Bear_1"));
    // No database is built in this test, so no default adds to the count. One unlock asks for one
    // flush, and the queries ask for none.
    EXPECT_EQ(flushRequests, 1);
    // Any non-zero value counts; an id no item has is still a key.
    prefs.SetInt("unlock.odd", -4);
    EXPECT_TRUE(unlocks->IsUnlocked("odd"));
    prefs.SetInt("unlock.off", 0);
    EXPECT_FALSE(unlocks->IsUnlocked("off"));
}

TEST(UnlockService, AnUnlockIsOnDiskAfterTheNextFrame) {
    Engine::Testing::Harness harness(Engine::Testing::HarnessOptions{.filePreferences = true});
    Engine::Preferences& prefs = harness.GetWorld().Prefs();
    Brenk::StaticState::World();
    // Gets no preferences handed to it, yet its unlock marks the world's preferences dirty below.
    UnlockService unlocks;
    unlocks.Unlock("bear_3");
    EXPECT_TRUE(prefs.Dirty());
    // Unlocking changes memory only. The frame starts the write, and the wait lets it finish
    // before the file is read.
    harness.Step(1);
    prefs.WaitForWriter();
    // A second object read from the file, so the value comes from disk and not from the memory of
    // the first.
    const Engine::Preferences reread(prefs.File());
    EXPECT_EQ(reread.GetInt("unlock.bear_3"), 1);
}

TEST(LastWonItemModel, HoldsTheItemForTheRun) {
    Core::Models::LastWonItemModel model;
    EXPECT_EQ(model.LastWonItem(), nullptr);
    auto item = std::make_shared<Core::Models::CustomizationItemModel>(CustomizationSlot::PUZZLE, Engine::AssetRef<Engine::Sprite>(),
                                                                       Engine::AssetRef<Engine::Sprite>(), "bear_1", "bear", "");
    model.SetLastWonItem(item);
    // Compares pointers: the model gives back the same item, not a copy.
    EXPECT_EQ(model.LastWonItem(), item);
}
