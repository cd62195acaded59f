// The language button over the game's own voice bundles: choosing another
// language greys the button and shows the new flag until that language's voice
// bundle is in, also when it is in before the widget looks again (a local file).

#include <memory>

#include "BundlesFixture.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/bundles/LanguageBundleProgress.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/startup/InitLocalization.h"
#include "framework/widgets/LangButton.h"

namespace {

using Brenk::LocalizationManager;
using Brenk::AssetBundles::LanguageBundleProgress;

class LanguageBundleProgressTest : public BundlesFixture {
protected:
    LanguageBundleProgressTest() : BundlesFixture(true) {
        std::filesystem::create_directories(LocalFolder());
        // The build's voice bundles are put in place before the language is started, and Restart
        // then gives the start fresh statics.
        std::filesystem::copy(std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles", LocalFolder(),
                              std::filesystem::copy_options::recursive);
        Restart();
        // Init takes its first language from the device, so this has to be set before it; English
        // leaves Russian as the other language to choose.
        world().GetApplication().MutableInfo().systemLanguage = "English";
        Brenk::Localization::InitLocalization::Init();
        StepWhileNotReady();
    }
    void StepWhileNotReady() {
        // Gives up after 30 frames without failing. A constructor cannot hold an ASSERT, so the
        // test checks first that the language is ready.
        for (int i = 0; i < 30 && !LocalizationManager::Storage()->IsLanguageReady(); ++i) harness.Step();
    }
};

TEST_F(LanguageBundleProgressTest, ChoosingALanguageGreysTheButtonUntilItsVoiceIsIn) {
    ASSERT_TRUE(LocalizationManager::Storage()->IsLanguageReady());
    auto& object = world().CreateObject("language");
    object.SetActive(false);
    auto& buttonImage = object.AddComponent<Engine::Image>();
    auto& button = object.AddComponent<Brenk::Localization::LangButton>();
    // The sprite names are what ties a flag to its language, so both languages of this test need
    // one.
    for (const char* name : {"English", "Russian"}) {
        auto flag = std::make_shared<Engine::Sprite>();
        flag->name = name;
        button.lang_array.push_back(Engine::AssetRef<Engine::Sprite>{{}, flag});
    }
    auto& flag = world().CreateObject("flag", &object).AddComponent<Engine::Image>();
    world().CreateObject("label", &object).AddComponent<Engine::Text>();
    object.AddComponent<LanguageBundleProgress>();  // bundle 0: the voice of the language
    object.SetActive(true);
    // The voice of the starting language is already in, so after a few frames the button has to
    // look normal and not be stuck in its waiting state.
    for (int i = 0; i < 3; ++i) harness.Step();
    EXPECT_EQ(buttonImage.GetColor(), Engine::Color::White());

    LocalizationManager::SetLanguage(Brenk::Language::Russian);
    // Checked without a frame in between: SetLanguage has to reach the widget during the call, or
    // a fast local load could pass unseen.
    EXPECT_EQ(buttonImage.GetColor(), LanguageBundleProgress::kDownloadingTint);
    EXPECT_TRUE(flag.Enabled());
    ASSERT_NE(flag.GetSprite(), nullptr);
    EXPECT_EQ(flag.GetSprite()->name, "Russian");

    StepWhileNotReady();
    // The voice being in is not yet the end for the button: the widget needs a look at the bundle
    // and then its done step, for which three frames are enough.
    for (int i = 0; i < 3; ++i) harness.Step();
    EXPECT_EQ(LocalizationManager::GetLanguage(), Brenk::Language::Russian);
    EXPECT_EQ(buttonImage.GetColor(), Engine::Color::White());
    EXPECT_FALSE(flag.Enabled());
}

}  // namespace
