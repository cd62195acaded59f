// The game's own settings, texts and voice bundles, started as the game starts them: the
// voice bundle of the language and the shared sounds come from the build's bundles.
#include "engine/platform/Application.h"
#include "engine/storage/Preferences.h"
#include "framework/bundles/LocalizationBundles.h"

#include "BundlesFixture.h"
#include "engine/storage/Preferences.h"
#include "engine/core/SceneManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/startup/InitLocalization.h"

namespace {

using Brenk::LocalizationManager;
using L = Brenk::Language;
using Loader = Brenk::SceneManagement::SceneLoaderBase;

class LocalizationBundlesTest : public BundlesFixture {
protected:
    LocalizationBundlesTest() : BundlesFixture(true) {
        std::filesystem::create_directories(LocalFolder());
        // The build's bundles are copied into the harness folder, so a test can remove one without
        // touching the build.
        std::filesystem::copy(std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles", LocalFolder(),
                              std::filesystem::copy_options::recursive);
        Restart();
    }
    void StartAs(const std::string& device) {
        // The device language is what Init starts from, so it has to be set before the call.
        world().GetApplication().MutableInfo().systemLanguage = device;
        Brenk::Localization::InitLocalization::Init();
        // Leaves the loop after 30 frames even when no language is ready; the tests check the
        // outcome themselves.
        for (int i = 0; i < 30 && !LocalizationManager::Storage()->IsLanguageReady(); ++i) harness.Step();
    }
};

TEST_F(LocalizationBundlesTest, TheShippedSettingsChooseTheBundleStorage) {
    StartAs("English");
    // The storage is handed out through a general type, so the cast shows which kind the shipped
    // settings picked.
    auto* storage = dynamic_cast<Brenk::AssetBundles::LocalizationBundles*>(LocalizationManager::Storage());
    ASSERT_NE(storage, nullptr);
    ASSERT_TRUE(storage->IsLanguageReady());
    EXPECT_EQ(LocalizationManager::GetString("CONFIRM"), "Yes");
    EXPECT_NE(LocalizationManager::GetSound("170"), nullptr);    // voice, english.locale
    EXPECT_NE(LocalizationManager::GetSound("30003"), nullptr);  // music, nonlanguage.locale
    // The language is saved once its voice is in, with 10 standing for English.
    EXPECT_EQ(world().Prefs().GetInt("CurrentLanguage"), 10);
}

TEST_F(LocalizationBundlesTest, ARussianDeviceGetsRussianTextsAndVoice) {
    // The game has no Ukrainian choice of its own here: this device language is mapped to Russian
    // for the texts and the voice alike.
    StartAs("Ukrainian");
    EXPECT_EQ(LocalizationManager::GetLanguage(), L::Russian);
    EXPECT_EQ(LocalizationManager::GetString("CONFIRM"), "Да");
    EXPECT_NE(LocalizationManager::GetSound("2296"), nullptr);
}

TEST_F(LocalizationBundlesTest, AMissingVoiceBundleFallsBackToTheMainLanguage) {
    // Removed before the start, so the load of the Russian voice fails. The language then moves to
    // English as a whole and the texts follow, so voice and texts do not end up in different
    // languages.
    std::filesystem::remove(LocalFolder() / "russian.locale");
    StartAs("Russian");
    EXPECT_EQ(LocalizationManager::GetLanguage(), L::English);
    EXPECT_EQ(LocalizationManager::GetString("CONFIRM"), "Yes");
}

TEST_F(LocalizationBundlesTest, WithoutAnyVoiceTheMainLanguageIsReadyUnsaved) {
    // English is the main language itself, so there is nothing further to fall back to: the
    // Russian bundle is still there but is not taken. The game starts with texts and without
    // voice.
    std::filesystem::remove(LocalFolder() / "english.locale");
    StartAs("English");
    EXPECT_TRUE(LocalizationManager::Storage()->IsLanguageReady());
    EXPECT_EQ(LocalizationManager::GetString("CONFIRM"), "Yes");
    EXPECT_EQ(LocalizationManager::GetSound("170"), nullptr);
    // A 0 shows that the choice was not saved, unlike the 10 after a start with the voice in.
    EXPECT_EQ(world().Prefs().GetInt("CurrentLanguage"), 0);
}

// Started in the zero scene, the voice bundle and the texts ride the first transition; a device
// language without a voice bundle there gets the main language's within that same transition.
TEST_F(LocalizationBundlesTest, InTheZeroSceneALanguageWithoutVoiceGetsTheMainLanguageInTheFirstTransition) {
    // The two rows reach the same fallback by different ways: for German nothing has to be
    // removed, for Russian the shipped bundle is taken away.
    const struct {
        const char* device;
        const char* removed;  // a shipped voice bundle taken away, or none
    } cases[] = {{"German", nullptr}, {"Russian", "russian.locale"}};
    // Registered once for both cases, since Restart resets the framework's statics but keeps the
    // world.
    for (const char* name : {"InitScene", "main_menu"})
        world().Scenes().RegisterScene(name, [](Engine::World&, Engine::Scene&) {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        Restart();
        // Logs and preferences outlive Restart. Old lines would upset the last check, and a
        // language saved by the first case could decide the second.
        harness.Logs().Clear();
        world().Prefs().DeleteAll();
        // The file is not put back afterwards, so a later row would have to do without it too.
        if (c.removed) std::filesystem::remove(LocalFolder() / c.removed);
        // The scene is loaded before Init, so the localization starts in the zero scene and leaves
        // its loads to the transition.
        world().Scenes().LoadScene("InitScene");
        world().GetApplication().MutableInfo().systemLanguage = c.device;
        Brenk::Localization::InitLocalization::Init();
        harness.Step(3);
        (void)Loader::SwitchToScene("main_menu");
        for (int i = 0; i < 600 && Loader::IsLoadingLevel(); ++i) harness.Step();
        // Tells a finished transition from a loop that merely ran out of its 600 frames.
        ASSERT_FALSE(Loader::IsLoadingLevel());
        ASSERT_TRUE(LocalizationManager::Storage()->IsLanguageReady());
        EXPECT_EQ(LocalizationManager::GetLanguage(), L::English);
        // The chosen language and the language of the loaded texts are kept apart, so both are
        // checked: a fallback that changed only the first would leave the wrong texts in place.
        EXPECT_EQ(LocalizationManager::loaded_text_lang(), L::English);
        EXPECT_EQ(LocalizationManager::GetString("CONFIRM"), "Yes");
        EXPECT_NE(LocalizationManager::GetSound("170"), nullptr);  // voice, english.locale
        // The failed voice and its replacement have to end properly inside the one transition,
        // without a loader being reported as cut off.
        EXPECT_FALSE(harness.Logs().Contains("ended without finishing"));
    }
}

}  // namespace
