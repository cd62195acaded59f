// A text widget bound to a key follows the language while enabled, keeping its own
// text for a key the table lacks.
#include "framework/localization/LanguageTextKey.h"

#include "LocalizationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationResources.h"

namespace {

using Brenk::LocalizationManager;
using Brenk::Localization::LanguageTextKey;
using L = Brenk::Language;

class LanguageTextKeyTest : public LocalizationFixture {
protected:
    LanguageTextKeyTest() {
        WriteResource("LanguageText/Textenglish.json", Json("EXIT", "Exit"));
        WriteResource("LanguageText/Textrussian.json",
                      R"({"data":[{"key":"EXIT","text":"Выход"},{"key":"PLAY","text":"Играть"}]})");
    }
    // A widget showing `shown`, bound to `key`, made inactive so the key is set before it is enabled.
    Engine::Text& Label(const std::string& key, const std::string& shown) {
        auto& object = world().CreateObject("label");
        object.SetActive(false);
        auto& text = object.AddComponent<Engine::Text>();
        text.SetText(shown);
        object.AddComponent<LanguageTextKey>().text_key = key;
        object.SetActive(true);
        return text;
    }
};

TEST_F(LanguageTextKeyTest, AKeyMissingFromTheTableKeepsTheWidgetsTextUntilALanguageHasIt) {
    LocalizationManager::Initialize(std::make_unique<Brenk::Localization::LocalizationResources>(), L::English);
    auto& play = Label("PLAY", "Play");
    auto& exit = Label("EXIT", "");
    EXPECT_EQ(play.GetText(), "Play");
    EXPECT_EQ(exit.GetText(), "Exit");
    EXPECT_EQ(harness.Logs().Count(Engine::LogLevel::Error), 0u);  // the widget's text is the default

    ::Languages::SetLanguage(L::Russian);
    EXPECT_EQ(play.GetText(), "Играть");
    EXPECT_EQ(exit.GetText(), "Выход");
    // Back to English: the remembered text, not the Russian one, answers the missing key.
    ::Languages::SetLanguage(L::English);
    EXPECT_EQ(play.GetText(), "Play");
}

TEST_F(LanguageTextKeyTest, ADisabledWidgetStopsFollowingAndCatchesUpWhenEnabled) {
    LocalizationManager::Initialize(std::make_unique<Brenk::Localization::LocalizationResources>(), L::English);
    auto& exit = Label("EXIT", "");
    auto* key = exit.GetGameObject().GetComponent<LanguageTextKey>();
    key->SetEnabled(false);
    ::Languages::SetLanguage(L::Russian);
    EXPECT_EQ(exit.GetText(), "Exit");
    key->SetEnabled(true);
    EXPECT_EQ(exit.GetText(), "Выход");
    ::Languages::SetLanguage(L::English);
    EXPECT_EQ(exit.GetText(), "Exit");
}

}  // namespace
