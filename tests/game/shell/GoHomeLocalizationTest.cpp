/*
 * Drives a real GoHomeView, built from a small inline template, through a change from English to
 * Arabic and back, and reads what its label shows. The fixture writes one language file for each
 * language into the harness's resources, with the same key in both, and starts LocalizationManager
 * in English. The test then changes only the language and runs a frame, so a new text or reading
 * direction must come from the view reacting to the manager. The manager, settings and content
 * pointer are static state shared by the whole process, so the fixture's destructor has to clear
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationResources.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/StaticState.h"
#include "game/shell/GoHomeView.h"
#include "game/shell/ShellComponents.h"
#include "tests/framework/services/FrameworkTestSupport.h"

using Brenk::Language;
using Brenk::LocalizationManager;
using QuenbyKids::Molari::UI::Views::GoHomeView;

namespace {

class GoHomeLocalizationTest : public ::testing::Test {
protected:
    // Both language files are on disk and StaticState holds the Content before Initialize runs,
    // since the manager starts in English at that call.
    GoHomeLocalizationTest() {
        Engine::RegisterUiComponents(components);
        QuenbyKids::Molari::Core::RegisterShellComponents(components);
        Write("LanguageText/Textenglish.json", R"({"data":[{"key":"ON_EXIT","text":"Go home?"}]})");
        Write("LanguageText/Textarabic.json", R"({"data":[{"key":"ON_EXIT","text":"arabic home"}]})");
        content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
        Brenk::StaticState::SetContent(content.get());
        Brenk::BrenkSettings::settings().locale_text_format = Brenk::TextFormat::JsonSingleRoot;
        Brenk::BrenkSettings::settings().available_languages = {Language::English, Language::Arabic};
        LocalizationManager::Initialize(std::make_unique<Brenk::Localization::LocalizationResources>(), Language::English);
    }
    // The static state is reset while the Content still lives, and its pointer is cleared before
    // the member is destroyed, so no later test finds a dangling one.
    ~GoHomeLocalizationTest() override {
        Brenk::StaticState::ResetAll();
        Brenk::StaticState::SetContent(nullptr);
    }
    // An ofstream creates no folders, so the parent is made first; the temporary stream closes at
    // the end of its statement, leaving the file complete on return.
    void Write(const std::string& relative, const std::string& text) {
        const auto path = harness.GetPaths().resources / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Content is built on the world and both registries, so it is declared last and destroyed
    // first.
    FrameworkTest::FrameworkHarness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;
};

}  // namespace

TEST_F(GoHomeLocalizationTest, TheQuestionFollowsTheLanguageAndReadsRightToLeftInArabic) {
    // The view's "_text" field names the child object, and the template holds neither a text nor a
    // key, so the expected words can only come through the view.
    const auto popup = Engine::ObjectTemplate::Parse(R"({
        "name": "BackScreen",
        "components": [{"type": "QuenbyKids.Molari.UI.Views.GoHomeView", "fields": {"_text": "Question"}}],
        "children": [{"name": "Question", "components": [{"type": "Text"}]}]
    })", "BackScreen", "BackScreen.template.json");
    Engine::GameObject* object = content->Instantiate(popup);
    ASSERT_NE(object, nullptr);
    const Engine::Text* text = object->Find("Question")->GetComponent<Engine::Text>();
    ASSERT_NE(text, nullptr);
    // No frame has run yet: the text must already be set when Instantiate returns.
    EXPECT_EQ(text->GetText(), "Go home?");
    EXPECT_FALSE(text->RightToLeft());

    LocalizationManager::SetLanguage(Language::Arabic);
    harness.Step();
    EXPECT_EQ(text->GetText(), "arabic home");
    EXPECT_TRUE(text->RightToLeft());

    // Going back also shows that the right-to-left flag is cleared again, not only set.
    LocalizationManager::SetLanguage(Language::English);
    harness.Step();
    EXPECT_EQ(text->GetText(), "Go home?");
    EXPECT_FALSE(text->RightToLeft());
}
