// The game's own settings, texts and voice bundles, started as the game starts them: the
// voice bundle of the language and the shared sounds come from the build's bundles.
#include "engine/platform/Application.h"
#include "engine/storage/Preferences.h"
#include "framework/bundles/LocalizationBundles.h"

#include "BundlesFixture.h"
#include "engine/storage/Preferences.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/startup/InitLocalization.h"

namespace {

using Brenk::LocalizationManager;
using L = Brenk::Language;

class LocalizationBundlesTest : public BundlesFixture {
protected:
    LocalizationBundlesTest() : BundlesFixture(true) {
        std::filesystem::create_directories(LocalFolder());
        std::filesystem::copy(std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles", LocalFolder(),
                              std::filesystem::copy_options::recursive);
        Restart();
    }
    void StartAs(const std::string& device) {
        world().GetApplication().MutableInfo().systemLanguage = device;
        Brenk::Localization::InitLocalization::Init();
        for (int i = 0; i < 30 && !LocalizationManager::Storage()->IsLanguageReady(); ++i) harness.Step();
    }
};

TEST_F(LocalizationBundlesTest, TheShippedSettingsChooseTheBundleStorage) {
    StartAs("English");
    auto* storage = dynamic_cast<Brenk::AssetBundles::LocalizationBundles*>(LocalizationManager::Storage());
    ASSERT_NE(storage, nullptr);
    ASSERT_TRUE(storage->IsLanguageReady());
    EXPECT_EQ(LocalizationManager::GetString("CONFIRM"), "Yes");
    EXPECT_NE(LocalizationManager::GetSound("170"), nullptr);    // voice, english.locale
    EXPECT_NE(LocalizationManager::GetSound("30003"), nullptr);  // music, nonlanguage.locale
    EXPECT_EQ(world().Prefs().GetInt("CurrentLanguage"), 10);
}

TEST_F(LocalizationBundlesTest, ARussianDeviceGetsRussianTextsAndVoice) {
    StartAs("Ukrainian");
    EXPECT_EQ(LocalizationManager::GetLanguage(), L::Russian);
    EXPECT_EQ(LocalizationManager::GetString("CONFIRM"), "Да");
    EXPECT_NE(LocalizationManager::GetSound("2296"), nullptr);
}

TEST_F(LocalizationBundlesTest, AMissingVoiceBundleFallsBackToTheMainLanguage) {
    std::filesystem::remove(LocalFolder() / "russian.locale");
    StartAs("Russian");
    EXPECT_EQ(LocalizationManager::GetLanguage(), L::English);
    EXPECT_EQ(LocalizationManager::GetString("CONFIRM"), "Yes");
}

TEST_F(LocalizationBundlesTest, WithoutAnyVoiceTheMainLanguageIsReadyUnsaved) {
    std::filesystem::remove(LocalFolder() / "english.locale");
    StartAs("English");
    EXPECT_TRUE(LocalizationManager::Storage()->IsLanguageReady());
    EXPECT_EQ(LocalizationManager::GetString("CONFIRM"), "Yes");
    EXPECT_EQ(LocalizationManager::GetSound("170"), nullptr);
    EXPECT_EQ(world().Prefs().GetInt("CurrentLanguage"), 0);
}

}  // namespace
