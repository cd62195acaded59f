// The game's own settings and text files, started as the game starts them.
#include <set>

#include "LocalizationFixture.h"
#include "engine/content/TextAsset.h"
#include "engine/storage/Preferences.h"
#include "framework/startup/InitLocalization.h"

namespace {

using Brenk::LocalizationManager;

class ShippedTextsTest : public LocalizationFixture {
protected:
    // The shipped texts through the resources storage (the bundle storage's own test covers bundles).
    ShippedTextsTest() : LocalizationFixture(true) { settings().asset_bundle_storage_enabled = false; }
    // Needs a loaded table, since Text() is dereferenced without a check. The set makes a
    // comparison independent of entry order, and being a copy it outlives a reset of the static
    // state.
    std::set<std::string> Keys() const {
        std::set<std::string> keys;
        for (const auto& entry : LocalizationManager::Text()->data) keys.insert(entry.key);
        return keys;
    }
};

TEST_F(ShippedTextsTest, EnglishDeviceReadsTheEnglishFile) {
    // The device language is set before Init, because Init chooses the text file from it.
    SetDevice("English");
    Brenk::Localization::InitLocalization::Init();
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), Brenk::Language::English);
    EXPECT_EQ(LocalizationManager::GetString("CONFIRM"), "Yes");
    EXPECT_EQ(LocalizationManager::GetString("LOADING"), "Loading...");
    // Init also stores the language in the preferences, which a second start would find there.
    EXPECT_EQ(world().Prefs().GetInt("CurrentLanguage"), 10);
}

TEST_F(ShippedTextsTest, RussianDeviceReadsTheRussianFileWithTheSameKeys) {
    SetDevice("English");
    Brenk::Localization::InitLocalization::Init();
    const auto english = Keys();
    // The reset lets Init run a second time in one test. The content has to be handed over again
    // after it, and the storage switch set again on the newly read settings.
    Brenk::StaticState::ResetAll();
    Brenk::StaticState::SetContent(content.get());  // the shipped settings are read again
    settings().asset_bundle_storage_enabled = false;
    // Removes the language stored by the first start, so that the device language decides.
    world().Prefs().DeleteAll();
    SetDevice("Russian");
    Brenk::Localization::InitLocalization::Init();
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), Brenk::Language::Russian);
    EXPECT_EQ(LocalizationManager::GetString("CONFIRM"), "Да");
    EXPECT_EQ(Keys(), english);
    // A few known keys, so that two equal but empty sets cannot pass.
    for (const char* key : {"LOADING", "quit_dialogue", "LEVEL_COMPLETE", "PATIENT_WOLF"}) EXPECT_TRUE(english.contains(key));
}

}  // namespace
