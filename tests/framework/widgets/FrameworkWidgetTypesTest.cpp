// The quit question, the settings dialog, and the widgets as scene types: each
// reads its fields from a template by its registered name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/AnimationComponents.h"
#include "engine/content/Content.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationResources.h"
#include "framework/scenes/KeyListener.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/StaticState.h"
#include "framework/views/FrameworkViewComponents.h"
#include "framework/views/WarningPanel.h"
#include "framework/widgets/DestroyWithDelay.h"
#include "framework/widgets/ExternalLinkComponent.h"
#include "framework/widgets/FrameworkWidgetComponents.h"
#include "framework/widgets/LangButton.h"
#include "framework/widgets/LangToggle.h"
#include "framework/widgets/LanguageText.h"
#include "framework/widgets/LanguageTextKey.h"
#include "framework/widgets/LocalizeLoadingTxt.h"
#include "framework/widgets/LocalizedImage.h"
#include "framework/widgets/NoInternetPlug.h"
#include "framework/widgets/ObsoletedTemplateComponent.h"
#include "framework/widgets/OpenPolicyURL.h"
#include "framework/widgets/OpenURL.h"
#include "framework/widgets/QualitySettingsMenu.h"
#include "framework/widgets/QuitMenu.h"
#include "framework/widgets/RotatingTextController.h"
#include "framework/widgets/SettingsPanel.h"
#include "framework/widgets/SlidingPanel.h"
#include "framework/widgets/SmartAspectRatio.h"
#include "framework/widgets/UpdateAppButton.h"
#include "framework/widgets/linker/QuitMenu.h"
#include "framework/widgets/linker/SettingsPanel.h"
#include "framework/widgets/linker/SlidingPanel.h"
#include "framework/widgets/linker/WarningPanel.h"
#include "tests/framework/services/FrameworkTestSupport.h"

namespace {

using Brenk::QuitMenu;
using Brenk::WarningPanel;
using Engine::Key;

// The shipped resources (the "WarningPanel" template among them) and every UI,
// overlay and widget type.
class FrameworkWidgetTypesTest : public ::testing::Test {
protected:
    // The widget types are registered on top of the view types, as the quit question opens a
    // WarningPanel. StaticState gets a plain pointer, so the content stays owned by this fixture
    // and the destructor has to take the pointer back.
    FrameworkWidgetTypesTest() {
        std::filesystem::copy(GAME_RESOURCES, h.GetPaths().resources, std::filesystem::copy_options::recursive);
        Engine::RegisterUiComponents(components);
        Engine::RegisterAnimationComponents(components);
        Engine::RegisterAnimationRecords(records);
        Brenk::RegisterFrameworkViewComponents(components);
        Brenk::RegisterFrameworkWidgetComponents(components);
        content = std::make_unique<Engine::Content>(h.GetWorld(), components, records);
        Brenk::StaticState::SetContent(content.get());
    }
    // This body runs before the members are destroyed, so the statics are reset while the world
    // and the content still exist. The content pointer is cleared afterwards.
    ~FrameworkWidgetTypesTest() override {
        Brenk::StaticState::ResetAll();
        Brenk::StaticState::SetContent(nullptr);
    }

    // Writes a file below the resources folder and creates the folders it needs. Binary mode keeps
    // the text byte for byte, and the temporary stream is closed at the end of the statement, so
    // the file is complete before anything loads it.
    void WriteResource(const std::string& relative, const std::string& text) {
        const auto path = h.GetPaths().resources / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Starts the localization with English only, from a JSON table whose entries sit in a list
    // under "data". The format, the language list and the file are in place before Initialize,
    // which is then given English as its language.
    void StartTexts(const std::string& table) {
        auto& settings = Brenk::BrenkSettings::settings();
        settings.locale_text_format = Brenk::TextFormat::JsonSingleRoot;
        settings.available_languages = {Brenk::Language::English};
        WriteResource("LanguageText/Textenglish.json", table);
        Brenk::LocalizationManager::Initialize(std::make_unique<Brenk::Localization::LocalizationResources>(),
                                               Brenk::Language::English);
    }
    // Each call makes a new object with its own menu, and its fields can still be changed before
    // the question is shown.
    QuitMenu& Menu() { return h.GetWorld().CreateObject("QuitMenu").AddComponent<QuitMenu>(); }
    // The dialogs on screen: not closing and not gone.
    int OpenDialogs() {
        std::vector<WarningPanel*> panels;
        h.GetWorld().FindObjectsOfType<WarningPanel>(panels);
        int open = 0;
        // A closing dialog can still be found in the world for about half a second, so counting
        // objects alone would give one too many.
        for (WarningPanel* p : panels) open += p->IsDisposed() ? 0 : 1;
        return open;
    }

    FrameworkTest::FrameworkHarness h;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    // Declared last and so destroyed first, before the registries and the harness's world it was
    // built with.
    std::unique_ptr<Engine::Content> content;
};

TEST_F(FrameworkWidgetTypesTest, TheBackKeyOpensTheQuitQuestionClosesItAndOpensItAgainOnceItIsGone) {
    StartTexts(R"({"data":[{"key":"quit_dialogue","text":"Leave the clinic?"}]})");
    // The text key is left at its default, which is the "quit_dialogue" of the table above.
    QuitMenu& menu = Menu();
    // The menu needs a frame to start before it listens for the key.
    h.Step();
    EXPECT_TRUE(Brenk::KeyListener::IsWatched(Key::Escape));

    h.PressKey(Key::Escape);
    ASSERT_NE(menu.panel.Get(), nullptr);
    // Stays valid through the next presses, because a closed dialog is not destroyed before time
    // is stepped on.
    WarningPanel& first = *menu.panel.Get();
    EXPECT_EQ(first.warning_text.Get()->GetText(), "Leave the clinic?");
    EXPECT_EQ(OpenDialogs(), 1);

    h.PressKey(Key::Escape);
    EXPECT_TRUE(first.IsDisposed()) << "the second press closes it";
    EXPECT_EQ(OpenDialogs(), 0) << "and opens none";
    // Between closing and being gone, the old question blocks a new one. Without that, quick
    // presses would stack dialogs on top of each other.
    h.PressKey(Key::Escape);
    EXPECT_EQ(OpenDialogs(), 0) << "still closing: nothing new";

    // 0.6 s is just past the closing half second. The menu's reference then reads as null by
    // itself, which frees the key to open a new question.
    h.StepSeconds(0.6f);
    EXPECT_EQ(menu.panel.Get(), nullptr) << "gone half a second after closing";
    h.PressKey(Key::Escape);
    ASSERT_NE(menu.panel.Get(), nullptr);
    EXPECT_EQ(OpenDialogs(), 1) << "a new question";

    // Switched off it no longer listens.
    menu.HideDialogue();
    // HideDialogue lets go of the dialog at once, without waiting for it to be destroyed as the
    // key press does.
    EXPECT_EQ(menu.panel.Get(), nullptr);
    // Lets the closing dialog go first. Otherwise it could be what blocks the next press, and the
    // check would say nothing about the inactive menu.
    h.StepSeconds(0.6f);
    menu.GetGameObject().SetActive(false);
    h.PressKey(Key::Escape);
    EXPECT_EQ(OpenDialogs(), 0);
}

TEST_F(FrameworkWidgetTypesTest, TheQuitQuestionsButtons) {
    // Each row gives a text key, the message it must lead to, the button to press and what that
    // press must do. A key missing from the table leads to the menu's default message.
    const struct {
        const char* name;
        const char* key;          // the menu's text key
        const char* message;      // shown
        bool accept;              // true: accept, false: cancel
        bool quits;
    } cases[] = {
        {"cancel closes", "quit_dialogue", "Leave?", false, false},
        {"no text: the default message", "NOT_IN_THE_TABLE", "Do you want to quit ?", false, false},
        // Last: a quit once asked for stays asked for.
        {"accept quits", "quit_dialogue", "Leave?", true, true},
    };
    StartTexts(R"({"data":[{"key":"quit_dialogue","text":"Leave?"}]})");
    for (const auto& c : cases) {
        QuitMenu& menu = Menu();
        // Set before the question is shown, because the message is looked up when the dialog is
        // made.
        menu.localizationKey = c.key;
        menu.ShowQuitDialogue();
        ASSERT_NE(menu.panel.Get(), nullptr) << c.name;
        WarningPanel& panel = *menu.panel.Get();
        EXPECT_EQ(panel.warning_text.Get()->GetText(), c.message) << c.name;
        Engine::Button* button = c.accept ? panel.accept_button.Get() : panel.cancel_button.Get();
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_TRUE(button->GetGameObject().ActiveSelf()) << c.name;
        button->Press();
        // The request is kept by the application and is not cleared between rows, so a row that
        // expects no quit has to come before the one that asks for it.
        EXPECT_EQ(h.GetWorld().GetApplication().QuitRequested(), c.quits) << c.name;
        EXPECT_EQ(panel.IsDisposed(), !c.accept) << c.name << ": accept does not close the question first";
        // Each row starts with its own menu, and the extra time lets a cancelled dialog disappear
        // before the next question is asked.
        h.GetWorld().Destroy(menu.GetGameObject());
        h.StepSeconds(0.6f);
    }
}

TEST_F(FrameworkWidgetTypesTest, TheSettingsShownEventIsTheVisibilityEvent) {
    auto& root = h.GetWorld().CreateObject("Settings");
    // Switched off before the component is added, so the panel does not wake until its two
    // references are set.
    root.SetActive(false);
    auto& body = h.GetWorld().CreateObject("Panel", &root);
    auto& blocker = h.GetWorld().CreateObject("Blocker", &root);
    auto& settings = root.AddComponent<Brenk::SettingsPanel>();
    settings.pannel = body.SelfRef();
    settings.blocker = blocker.SelfRef();
    root.SetActive(true);
    // One frame for the settings dialog to start before it is shown and hidden.
    h.Step();

    std::vector<bool> seen;
    // Kept in a variable because the same delegate is needed again to look it up and to remove it.
    auto handler = Brenk::Delegate<bool>::From([&](bool shown) { seen.push_back(shown); });
    settings.OnSettingsShown().Add(handler);
    EXPECT_TRUE(settings.OnVisibleChanged().Contains(handler)) << "one list under two names";
    settings.ShowPannel(true);
    // Hidden again without a frame in between: both changes must still be reported, and in this
    // order.
    settings.ShowPannel(false);
    // Time for a late or repeated event to arrive, which would make the list longer than two.
    h.StepSeconds(0.3f);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Added under one name and removed under the other, which works only if both give access to
    // the same list.
    settings.OnVisibleChanged().Remove(handler);
    EXPECT_FALSE(settings.OnSettingsShown().Contains(handler));
}

TEST_F(FrameworkWidgetTypesTest, EachWidgetTypeReadsItsFieldsFromATemplate) {
    using Check = std::function<bool(Engine::GameObject&)>;
    // One row for each type: the registered name, the fields as JSON and a check on the object
    // made. The field names in the JSON must be spelled exactly as the type registers them, so odd
    // spellings belong to the template format and cannot be changed here alone.
    const struct {
        const char* type;
        const char* fields;
        Check read;
    } cases[] = {
        {"LanguageTextKey", R"({"text_key": "PLAY", "defaultValue": "Play"})",
         [](Engine::GameObject& o) {
             auto* c = o.GetComponent<Brenk::Localization::LanguageTextKey>();
             // Both values must come from the template: the type was made with no other setup, so
             // a field that was not read would keep its default.
             return c && c->text_key == "PLAY" && c->defaultValue == "Play";
         }},
        {"LanguageText", R"({"alias": "play_btn"})",
         [](Engine::GameObject& o) { return o.GetComponent<Brenk::Localization::LanguageText>() != nullptr; }},
        {"LocalizeLoadingTxt", R"({"_text": "."})",
         [](Engine::GameObject& o) {
             // The path "." means the object itself. For a field that refers to a component, it
             // resolves to the component of that type on the object, here the Text that the
             // template lists first.
             auto* c = o.GetComponent<LocalizeLoadingTxt>();
             return c && c->_text.Get() == o.GetComponent<Engine::Text>();
         }},
        {"LocalizedImage", R"({"m_Images": [{"language": "Russian"}, {"language": "Arabic"}]})",
         [](Engine::GameObject& o) {
             // Languages are written by name and read as enum values. Looking at the second entry
             // also shows that the list keeps its length and order.
             auto* c = o.GetComponent<LocalizedImage>();
             return c && c->m_Images.size() == 2 && c->m_Images[1].language == Brenk::Language::Arabic;
         }},
        {"LangButton", R"({"parentSettings": ".", "language_text": "."})",
         [](Engine::GameObject& o) {
             // The same "." gives the object for the first field and a component for the second,
             // so it is the type of the field that decides.
             auto* c = o.GetComponent<Brenk::Localization::LangButton>();
             return c && c->parentSettings.Get() == &o && c->language_text.Get() != nullptr;
         }},
        {"LangToggle", R"({"lang": "Russian"})",
         [](Engine::GameObject& o) {
             auto* c = o.GetComponent<Brenk::Localization::LangToggle>();
             return c && c->lang == Brenk::Language::Russian;
         }},
        {"SlidingPanel", R"({"default_hidden": false, "slide_direction": [1, 0], "sliderDeuration": 0.25})",
         [](Engine::GameObject& o) {
             // A direction is written as an array and read into x and y. 0.25 has an exact float
             // value, so comparing with == is reliable here.
             auto* c = o.GetComponent<Brenk::Localization::SlidingPanel>();
             return c && !c->default_hidden && c->slide_direction.x == 1.0f && c->sliderDeuration == 0.25f;
         }},
        {"QuitMenu", R"({"localizationKey": "leave", "defaultMessage": "Bye?"})",
         [](Engine::GameObject& o) {
             // The same two fields the quit question uses for its text: the key is looked up
             // first, and the message stands in when the key is not found.
             auto* c = o.GetComponent<QuitMenu>();
             return c && c->localizationKey == "leave" && c->defaultMessage == "Bye?";
         }},
        {"SettingsPanel", R"({"anim_duration": 0.5, "pannel": "."})",
         [](Engine::GameObject& o) {
             auto* c = o.GetComponent<Brenk::SettingsPanel>();
             return c && c->anim_duration == 0.5f && c->pannel.Get() == &o;
         }},
        {"SmartAspectRatio", R"({"defaultAspectX": 4, "defaultAspectY": 3, "aspects": [{"x": 2, "y": 1, "type": 2}]})",
         [](Engine::GameObject& o) {
             // Each aspect is an object of its own in the list. Its type is written as the whole
             // number 2 and read as a float.
             auto* c = o.GetComponent<Brenk::SmartAspectRatio>();
             return c && c->defaultAspectX == 4 && c->aspects.size() == 1 && c->aspects[0].type == 2.0f;
         }},
        {"DestroyWithDelay", R"({"seconds": 1.5})",
         [](Engine::GameObject& o) {
             auto* c = o.GetComponent<Brenk::DestroyWithDelay>();
             return c && c->seconds == 1.5f;
         }},
        {"OpenURL", R"({"URL": "https://a.example/", "overrideForIOS": "https://b.example/"})",
         [](Engine::GameObject& o) {
             // Only the strings are compared. The component is inactive and its opening method is
             // not called, so no page is opened.
             auto* c = o.GetComponent<Brenk::OpenURL>();
             return c && c->URL == "https://a.example/" && c->overrideForIOS == "https://b.example/";
         }},
        {"OpenPolicyURL", R"({"openTermsOfUse": true})",
         [](Engine::GameObject& o) {
             auto* c = o.GetComponent<Brenk::OpenPolicyURL>();
             return c && c->openTermsOfUse;
         }},
        {"ExternalLinkComponent", R"({"is_static": true})",
         [](Engine::GameObject& o) {
             // The JSON key is is_static, while the value is read back through the accessor.
             auto* c = o.GetComponent<Brenk::ExternalLinkComponent>();
             return c && c->IsStatic();
         }},
        {"NoInternetPlug", R"({"plug": ".", "forAssetBundlesOnly": true})",
         [](Engine::GameObject& o) {
             // Covers an object reference and a flag in one component, and neither may disturb the
             // other.
             auto* c = o.GetComponent<Brenk::NoInternetPlug>();
             return c && c->plug.Get() == &o && c->forAssetBundlesOnly;
         }},
        {"ObsoletedTemplateComponent", R"({"comment": "use the new panel"})",
         [](Engine::GameObject& o) {
             auto* c = o.GetComponent<Brenk::ObsoletedTemplateComponent>();
             return c && c->comment == "use the new panel";
         }},
        {"RotatingTextController", R"({"_textList": ["TIP_A", "TIP_B"], "_text": "."})",
         [](Engine::GameObject& o) {
             // The list of texts is read as plain strings in order, next to a component reference
             // on the same type.
             auto* c = o.GetComponent<RotatingTextController>();
             return c && c->_textList.size() == 2 && c->_textList[1] == "TIP_B" && c->_text.Get() != nullptr;
         }},
        {"QualitySettingsMenu", R"({"levelName": "."})",
         [](Engine::GameObject& o) {
             auto* c = o.GetComponent<Brenk::QualitySettingsMenu>();
             return c && c->levelName.Get() == o.GetComponent<Engine::Text>();
         }},
        {"UpdateAppButton", "{}",
         [](Engine::GameObject& o) { return o.GetComponent<Brenk::UpdateAppButton>() != nullptr; }},
        // Linked names make the linked subclass, which reads its base's fields.
        {"Brenk.Linker.QuitMenu", R"({"localizationKey": "leave"})",
         [](Engine::GameObject& o) {
             // The lookup by the base type also finds a subclass. The cast then tells them apart:
             // a plain QuitMenu would give null and fail the row.
             auto* c = dynamic_cast<Brenk::Linker::QuitMenu*>(o.GetComponent<QuitMenu>());
             return c && c->localizationKey == "leave";
         }},
        {"Brenk.Linker.SlidingPanel", R"({"sliderDeuration": 2})",
         [](Engine::GameObject& o) {
             // The number is written without a decimal point and still has to arrive in a float
             // field, one that the subclass has from its base.
             auto* c = dynamic_cast<Brenk::Linker::SlidingPanel*>(o.GetComponent<Brenk::Localization::SlidingPanel>());
             return c && c->sliderDeuration == 2.0f;
         }},
        {"Brenk.Linker.SettingsPanel", R"({"order_of_view": 7})",
         [](Engine::GameObject& o) {
             auto* c = dynamic_cast<Brenk::Linker::SettingsPanel*>(o.GetComponent<Brenk::SettingsPanel>());
             return c && c->order_of_view == 7;
         }},
        {"Brenk.Linker.WarningPanel", R"({"warning_text": "."})",
         [](Engine::GameObject& o) {
             // The dialog's text reference is resolved on the made object even though the dialog
             // does not wake.
             auto* c = dynamic_cast<Brenk::Linker::WarningPanel*>(o.GetComponent<WarningPanel>());
             return c && c->warning_text.Get() != nullptr;
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Inactive, so nothing wakes: only the reading is under test.
        const std::string name = "Widget" + std::to_string(n++);
        // Puts the template together around the row. For UpdateAppButton the second component
        // becomes {"type": "UpdateAppButton", "fields": {}}. The Text comes first so that a "." in
        // the fields has a text component to find.
        WriteResource(name + ".template.json", std::string(R"({"active": false, "components": [{"type": "Text"}, {"type": ")") +
                                                   c.type + R"(", "fields": )" + c.fields + "}]}");
        // Loaded by the name without ".template.json", so Widget0.template.json is asked for as
        // "Widget0". A new number for each row keeps the rows from sharing a file.
        auto source = content->Load<Engine::ObjectTemplate>(name);
        ASSERT_NE(source, nullptr) << c.type;
        // An unknown type or a field that was not read would show up here or in the row's check,
        // and the type name in the message tells which row failed.
        Engine::GameObject* made = content->Instantiate(*source);
        ASSERT_NE(made, nullptr) << c.type;
        EXPECT_TRUE(c.read(*made)) << c.type;
    }
}

}  // namespace
