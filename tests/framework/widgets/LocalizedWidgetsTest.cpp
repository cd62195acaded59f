// The widgets that follow the language: texts by key, the older alias text, the
// loading caption and the picture per language.
#include <gtest/gtest.h>

#include "LocalizedWidgetsFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationText.h"
#include "framework/widgets/LanguageText.h"
#include "framework/widgets/LanguageTextKey.h"
#include "framework/widgets/LocalizeLoadingTxt.h"
#include "framework/widgets/LocalizedImage.h"

namespace {

using Brenk::LocalizationManager;
using Brenk::Localization::LanguageText;
using Brenk::Localization::LanguageTextKey;

class LocalizedWidgetsTest : public LocalizedWidgetsFixture {
protected:
    // The label's own text is set before the key component wakes, so the component finds it there
    // and can fall back on it.
    Engine::Text& KeyedText(const char* own, const char* key) {
        Engine::Text* text = nullptr;
        Build("label", [&](Engine::GameObject& o) {
            text = &o.AddComponent<Engine::Text>();
            text->SetText(own);
            o.AddComponent<LanguageTextKey>().text_key = key;
        });
        return *text;
    }
    static std::shared_ptr<const Engine::Sprite> Flag(const char* name) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->name = name;
        return sprite;
    }
};

// Three labels cover the cases: a key in both tables, a key in neither, and a key in the English
// table only.
TEST_F(LocalizedWidgetsTest, ATextKeyFollowsTheLanguageAndKeepsItsOwnTextForAMissingKey) {
    StartLocalization(L::English);
    Engine::Text& play = KeyedText("Play", "PLAY");
    Engine::Text& other = KeyedText("Keep me", "NOT_IN_ANY_TABLE");
    Engine::Text& englishOnly = KeyedText("", "play_btn");
    EXPECT_EQ(play.GetText(), "Play now");
    EXPECT_EQ(other.GetText(), "Keep me");
    EXPECT_EQ(englishOnly.GetText(), "Go");

    Languages::SetLanguage(L::Russian);
    EXPECT_EQ(play.GetText(), "Играть сейчас");
    EXPECT_EQ(other.GetText(), "Keep me");
    // This label had no text of its own, so a missing key gives the mark. Had the component taken
    // the displayed "Go" for the label's own text, it would stay on screen in Russian.
    EXPECT_EQ(englishOnly.GetText(), "####") << "not the English text taken for its own";

    // Switched off it stops following; back on it catches up.
    play.GetGameObject().SetActive(false);
    // The label is inactive now and misses this change, so it still shows Russian until it is
    // switched on again.
    Languages::SetLanguage(L::English);
    EXPECT_EQ(play.GetText(), "Играть сейчас");
    play.GetGameObject().SetActive(true);
    EXPECT_EQ(play.GetText(), "Play now");
}

// The enumerator's name serves as the key: play_btn is in the English table and not in the Russian
// one.
TEST_F(LocalizedWidgetsTest, TheAliasTextShowsItsMemberNamesTextOrTheMissingMark) {
    StartLocalization(L::English);
    Engine::Text* text = nullptr;
    Build("alias", [&](Engine::GameObject& o) {
        text = &o.AddComponent<Engine::Text>();
        o.AddComponent<LanguageText>().alias = LanguageText::AliasNames::play_btn;
    });
    EXPECT_EQ(text->GetText(), "Go");
    Languages::SetLanguage(L::Russian);
    EXPECT_EQ(text->GetText(), std::string(Brenk::Localization::LocalizationText::empty));
}

// Localization is not started, so the caption wakes with no table and shows its built-in text
// while it waits.
TEST_F(LocalizedWidgetsTest, TheLoadingCaptionWaitsForATableAndLooksAgainEveryTenthOfASecond) {
    Engine::Text* text = nullptr;
    LocalizeLoadingTxt* caption = nullptr;
    Build("loading", [&](Engine::GameObject& o) {
        text = &o.AddComponent<Engine::Text>();
        caption = &o.AddComponent<LocalizeLoadingTxt>();
        caption->_text = text->SelfRef<Engine::Text>();
    });
    EXPECT_EQ(text->GetText(), "Loading...");
    EXPECT_TRUE(caption->IsWaiting());

    // A table arrives without any language event: the next look, in real time, finds it.
    world().SetTimeScale(0.0f);
    std::unique_ptr<Brenk::Localization::LocalizationText> table;
    ASSERT_TRUE(Brenk::Localization::LocalizationText::TryParse(R"({"data":[{"key":"LOADING","text":"One moment"}]})",
                                                               Brenk::TextFormat::JsonSingleRoot, table, "English"));
    // Hands the parsed table straight to the manager, so only the caption's own polling can
    // discover it.
    LocalizationManager::ResultLoadTextHandler(std::move(table), true, L::English);
    // 0.05 seconds is short of the 0.1 interval; the next 0.07 brings the total to 0.12 and passes
    // it.
    h.StepSeconds(0.05f);
    EXPECT_EQ(text->GetText(), "Loading...") << "not looked again yet";
    h.StepSeconds(0.07f);
    EXPECT_EQ(text->GetText(), "One moment");
    EXPECT_FALSE(caption->IsWaiting()) << "no more looks once a table is there";
}

// One caption goes through all the cases, and Arabic comes first on purpose: the right-to-left
// flag has to be switched off again for Russian, not merely stay unset.
TEST_F(LocalizedWidgetsTest, TheLoadingCaptionReadsRightToLeftInArabicOnly) {
    const struct {
        L language;
        const char* text;
        bool rightToLeft;
    } cases[] = {{L::Arabic, "تحميل", true}, {L::Russian, "Загружаем", false}, {L::English, "Loading game", false}};
    StartLocalization(L::Arabic);
    Engine::Text* text = nullptr;
    Build("loading", [&](Engine::GameObject& o) {
        text = &o.AddComponent<Engine::Text>();
        o.AddComponent<LocalizeLoadingTxt>()._text = text->SelfRef<Engine::Text>();
    });
    for (const auto& c : cases) {
        Languages::SetLanguage(c.language);
        EXPECT_EQ(text->GetText(), c.text) << Brenk::LanguageName(c.language);
        EXPECT_EQ(text->RightToLeft(), c.rightToLeft) << Brenk::LanguageName(c.language);
    }
}

TEST_F(LocalizedWidgetsTest, ThePicturePerLanguageFollowsChangesAlsoAfterBeingSwitchedOff) {
    StartLocalization(L::English);
    const auto english = Flag("en"), russian = Flag("ru"), fallback = Flag("default");
    Engine::Image* image = nullptr;
    Build("picture", [&](Engine::GameObject& o) {
        image = &o.AddComponent<Engine::Image>();
        auto& localized = o.AddComponent<LocalizedImage>();
        localized.m_Img = image->SelfRef<Engine::Image>();
        localized.m_DefaultImages.asset = fallback;
        // Russian is listed twice and the first entry wins, the reverse of the flag button, where
        // a later flag replaces an earlier one. Arabic has no entry and gets the default picture.
        localized.m_Images = {{{{}, english}, L::English}, {{{}, russian}, L::Russian}, {{{}, Flag("second")}, L::Russian}};
    });
    h.Step();  // its start shows the picture
    EXPECT_EQ(image->GetSprite(), english);
    Languages::SetLanguage(L::Arabic);
    EXPECT_EQ(image->GetSprite(), fallback) << "no entry for the language";

    // Off and on with no change of language in between: the change that follows shows that the
    // picture is still listening after it returns.
    image->GetGameObject().SetActive(false);
    image->GetGameObject().SetActive(true);
    Languages::SetLanguage(L::Russian);
    EXPECT_EQ(image->GetSprite(), russian) << "the first entry of the language, after a switch off and on";

    // Now the change falls while the picture is off, so it has to look up the current language
    // when it comes back.
    image->GetGameObject().SetActive(false);
    Languages::SetLanguage(L::English);
    image->GetGameObject().SetActive(true);
    EXPECT_EQ(image->GetSprite(), english) << "a change made while it was off shows once it is back";
}

}  // namespace
