// The language setting: the flag button, its list of language toggles and the
// sliding panel that carries the list.
#include <gtest/gtest.h>

#include <vector>

#include "LocalizedWidgetsFixture.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponents.h"
#include "framework/localization/Languages.h"
#include "framework/widgets/LangButton.h"
#include "framework/widgets/LangToggle.h"
#include "framework/widgets/SlidingPanel.h"

namespace {

using Brenk::LocalizationManager;
using Brenk::Localization::LangButton;
using Brenk::Localization::LangToggle;
using Brenk::Localization::SlidingPanel;

// Each call makes a new sprite, and the tests compare sprites by pointer, so two flags with the
// same name still count as different pictures. Only the name is filled in, because that is what
// the button maps to a language.
Engine::AssetRef<Engine::Sprite> Flag(const char* name) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    return {{}, sprite};
}

class LanguageListTest : public LocalizedWidgetsFixture {
protected:
    // Fields are set inside Build's callback, while the object is still inactive, so the button
    // already has its flags, parent and caption when it first wakes. The world owns the object;
    // the returned reference lasts only as long as that object does.
    LangButton& Button(std::vector<Engine::AssetRef<Engine::Sprite>> flags, Engine::GameObject* settings = nullptr,
                       Engine::Text* caption = nullptr) {
        // Filled in by the callback, which Build runs before it returns, so it is never null at
        // the dereference below.
        LangButton* button = nullptr;
        Build("LangButton", [&](Engine::GameObject& o) {
            o.AddComponent<Engine::Image>();
            button = &o.AddComponent<LangButton>();
            button->lang_array = std::move(flags);
            if (settings != nullptr) button->parentSettings = settings->SelfRef();
            if (caption != nullptr) button->language_text = caption->SelfRef<Engine::Text>();
        });
        return *button;
    }
};

TEST_F(LanguageListTest, FlagsAreMappedByTheirNamesAndTheButtonShowsTheCurrentOne) {
    StartLocalization(L::English);
    auto& caption = world().CreateObject("caption").AddComponent<Engine::Text>();
    // The last two names differ only in case and both stand for Russian, but they are separate
    // sprites, so the checks can tell which of them was kept.
    auto english = Flag("english"), russian = Flag("Russian"), later = Flag("russian");
    // Positions in the array: 0 english, 1 a name that is no language, 2 an empty reference, 3
    // Russian, 4 russian.
    LangButton& button = Button({english, Flag("Flag"), {}, russian, later}, nullptr, &caption);

    // The map holds positions in lang_array. Russian is first set to 3 and then overwritten by 4;
    // positions 1 and 2 leave no entry, and the unknown name is logged.
    EXPECT_EQ(button.lang_icons, (std::map<L, int>{{L::English, 0}, {L::Russian, 4}})) << "later flags of a language win";
    EXPECT_TRUE(h.Logs().Contains("LangButton: Key are not language Flag"));
    EXPECT_EQ(button.GetButtonImage()->GetSprite(), english.asset);
    EXPECT_EQ(caption.GetText(), "Language: English");

    // The button already built must follow the change by itself: its picture moves from position 0
    // to position 4 and its caption is written anew.
    Languages::SetLanguage(L::Russian);
    EXPECT_EQ(button.GetButtonImage()->GetSprite(), later.asset);
    EXPECT_EQ(caption.GetText(), "Язык: Русский");

    // Arabic is among the offered languages but no flag was given for it, so the lookup answers
    // null and logs an error.
    EXPECT_EQ(button.GetLangSprite(L::Arabic), nullptr);
    EXPECT_TRUE(h.Logs().Contains("No language icon for Arabic", Engine::LogLevel::Error));
}

// Localization is never started here: the caption depends only on the language passed in, not on a
// loaded table or the current language. Hebrew and None show the fallback, an English phrase with
// the language's name.
TEST_F(LanguageListTest, CaptionsComeFromTheTableOrNameTheLanguage) {
    const struct {
        L language;
        const char* caption;
    } cases[] = {{L::Russian, "Язык: Русский"},  {L::German, "Sprache: Deutsche"}, {L::Japanese, "日本語"},
                 {L::Hindi, "भाषा हिंदी"},         {L::English, "Language: English"}, {L::Hebrew, "Language: Hebrew"},
                 {L::None, "Language: None"}};
    for (const auto& c : cases) EXPECT_EQ(LangButton::GetLangText(c.language), c.caption);
}

TEST_F(LanguageListTest, ASingleOfferedLanguageHidesTheWholeSetting) {
    const struct {
        std::vector<L> offered;
        bool shown;
    } cases[] = {{{L::English}, false}, {{}, false}, {{L::English, L::Russian}, true}};
    for (const auto& c : cases) {
        // Has to come before the button is built, since the button decides on waking whether its
        // settings object stays visible. An empty list hides it just as a single language does;
        // two are enough to show it.
        Brenk::BrenkSettings::settings().available_languages = c.offered;
        auto& settings = world().CreateObject("settings");
        Button({Flag("English")}, &settings);
        EXPECT_EQ(settings.ActiveSelf(), c.shown) << c.offered.size();
    }
}

TEST_F(LanguageListTest, SpawnedTogglesCarryTheirFlagAndLanguageAndChooseIt) {
    // The template names its components as text, so their types must be registered before it is
    // loaded. The fixture built its content on this same registry, which is why types added this
    // late are still found.
    Engine::RegisterUiComponents(components);
    components.Add<LangToggle>("LangToggle");
    WriteResource("LangToggle.template.json", R"({"components": [{"type": "Image"},
        {"type": "Toggle", "fields": {"targetGraphic": "."}}, {"type": "LangToggle"}]})");
    StartLocalization(L::English);
    auto& list = world().CreateObject("list");
    auto& group = list.AddComponent<Engine::ToggleGroup>();
    group.SetAllowSwitchOff(true);
    // A leftover child, there to prove that spawning empties the list first; if it survived, the
    // count below would be 4.
    world().CreateObject("stale").SetParent(&list);

    auto english = Flag("English"), german = Flag("German"), russian = Flag("Russian");
    // The flags go in as Russian, German, English, while the children are expected as English,
    // German, Russian: the list does not keep the order of the array.
    LangButton& button = Button({russian, german, english});
    // The list and the template are needed only by SpawnToggles, so they can be set after the
    // button has woken, as long as that is before the call.
    button.toggles_parrent = list.SelfRef();
    button.toggle_template.asset = content->Load<Engine::ObjectTemplate>("LangToggle");
    ASSERT_TRUE(button.toggle_template);
    button.SpawnToggles();
    // The results are read one step later, once the spawned toggles have set themselves up and the
    // old child is gone.
    h.Step();

    ASSERT_EQ(list.ChildCount(), 3u) << "the old children went";
    // There is one toggle for each language with a flag, offered or not. German has a flag but is
    // not offered, so its toggle exists and is inactive; Arabic is offered but has no flag, so it
    // gets none.
    const struct {
        const char* name;
        L language;
        const Engine::AssetRef<Engine::Sprite>& flag;
        bool active;  // German is not offered
    } expected[] = {{"English", L::English, english, true}, {"German", L::German, german, false},
                    {"Russian", L::Russian, russian, true}};
    for (std::size_t i = 0; i < 3; ++i) {
        Engine::GameObject& item = *list.Child(i);
        EXPECT_EQ(item.Name(), expected[i].name);
        EXPECT_EQ(item.ActiveSelf(), expected[i].active) << expected[i].name;
        EXPECT_EQ(item.GetComponent<LangToggle>()->lang, expected[i].language);
        EXPECT_EQ(item.GetComponent<Engine::Image>()->GetSprite(), expected[i].flag.asset);
        EXPECT_EQ(item.GetComponent<Engine::Toggle>()->Group(), &group);
    }
    EXPECT_TRUE(list.Child(0)->GetComponent<Engine::Toggle>()->IsOn()) << "the current language's toggle starts on";

    // Switching a toggle on is what chooses the language: the manager moves to Russian, its table
    // is in at once, and the shared group switches the English toggle off.
    list.Child(2)->GetComponent<Engine::Toggle>()->SetIsOn(true);
    EXPECT_EQ(LocalizationManager::GetLanguage(), L::Russian);
    EXPECT_EQ(LocalizationManager::GetString("PLAY"), "Играть сейчас");
    EXPECT_FALSE(list.Child(0)->GetComponent<Engine::Toggle>()->IsOn());
}

// Here the toggles are built by hand, with no button and no group, so what they show comes from
// LangToggle alone. German is missing from the fixture's three offered languages and hides;
// English is offered but not current, so it stays off.
TEST_F(LanguageListTest, AToggleOfALanguageNotOfferedHidesItselfAndTheCurrentOneStartsOn) {
    StartLocalization(L::Russian);
    const struct {
        L language;
        bool active;
        bool on;
    } cases[] = {{L::German, false, false}, {L::English, true, false}, {L::Russian, true, true}};
    for (const auto& c : cases) {
        Engine::Toggle* toggle = nullptr;
        Engine::GameObject& item = Build("toggle", [&](Engine::GameObject& o) {
            toggle = &o.AddComponent<Engine::Toggle>();
            o.AddComponent<LangToggle>().lang = c.language;
        });
        h.Step();
        EXPECT_EQ(item.ActiveSelf(), c.active) << Brenk::LanguageName(c.language);
        EXPECT_EQ(toggle->IsOn(), c.on) << Brenk::LanguageName(c.language);
    }
    EXPECT_EQ(LocalizationManager::GetLanguage(), L::Russian) << "switching on the current language changes nothing";
}

// A list of five language toggles in a vertical scroll view, inside a 400x300 panel that slides up.
class SlidingPanelTest : public LocalizedWidgetsFixture {
protected:
    // Runs after the base constructor and replaces its three languages. Otherwise the German and
    // French toggles would hide themselves as not offered.
    SlidingPanelTest() {
        Brenk::BrenkSettings::settings().available_languages = offered;
    }

    // Builds the panel with the first `toggles` entries of `offered`, so the count must not exceed
    // five. The whole tree is put together while the panel is inactive, and the step at the end
    // lets the panel start with its children in place.
    SlidingPanel& Panel(bool vertical, std::size_t toggles) {
        SlidingPanel* panel = nullptr;
        Build("Panel", [&](Engine::GameObject& o) {
            o.GetTransform().SetSizeDelta({400.0f, 300.0f});
            auto& rotator = world().CreateObject("Arrow");
            rotator.SetParent(&o, false);
            auto& view = world().CreateObject("List");
            view.SetParent(&o, false);
            view.GetTransform().SetSizeDelta({400.0f, 300.0f});
            auto& scroll = view.AddComponent<Engine::ScrollRect>();
            scroll.SetVertical(vertical);
            scroll.SetHorizontal(!vertical);
            auto& items = world().CreateObject("Content");
            items.SetParent(&view, false);
            // The content is longer than the view along the scrolled axis, 1500 against 300 or
            // 2000 against 400, which leaves 1200 or 1600 units of travel. Without that there
            // would be nothing to scroll.
            items.GetTransform().SetSizeDelta(vertical ? Engine::Vec2{400.0f, 1500.0f} : Engine::Vec2{2000.0f, 300.0f});
            scroll.SetContent(&items);
            for (std::size_t i = 0; i < toggles; ++i) {
                auto& item = world().CreateObject(std::string(Brenk::LanguageName(offered[i])));
                item.SetParent(&items, false);
                item.AddComponent<Engine::Toggle>();
                item.AddComponent<LangToggle>().lang = offered[i];
            }
            panel = &o.AddComponent<SlidingPanel>();
            panel->Rotator = rotator.SelfRef();
            // Straight up. The distance comes from the panel's own size, so with a height of 300
            // the shown position lies 300 above the hidden one.
            panel->slide_direction = {0.0f, 1.0f};
        });
        h.Step();  // its start finds the toggles
        return *panel;
    }

    // The order matters: German at index 3 of five gives the 3/4 that the scrolling test expects.
    const std::vector<L> offered{L::English, L::Russian, L::Arabic, L::German, L::French};
};

// The position is the current language's index divided by the count less one, and a vertical list
// counts from the top, so it takes one minus that. A single toggle would mean dividing by zero;
// the fraction then counts as 1.
TEST_F(SlidingPanelTest, ShowingScrollsToTheCurrentLanguageOnTheNextFrame) {
    const struct {
        bool vertical;
        std::size_t toggles;
        L current;
        float position;  // the list's normalised position on its axis
    } cases[] = {
        {true, 5, L::German, 0.25f},     // 1 - 3/4
        {false, 5, L::German, 0.75f},    // 3/4
        {true, 5, L::English, 1.0f},     // the top
        {true, 1, L::English, 0.0f},     // fewer than two: 1 - 1
    };
    for (const auto& c : cases) {
        // Each case starts localization again in another language, so the statics are cleared
        // first, and the content and settings are given again before the start.
        Brenk::StaticState::ResetAll();
        Brenk::StaticState::SetContent(content.get());
        Brenk::BrenkSettings::settings().locale_text_format = Brenk::TextFormat::JsonSingleRoot;
        Brenk::BrenkSettings::settings().available_languages = offered;
        StartLocalization(c.current);
        SlidingPanel& panel = Panel(c.vertical, c.toggles);
        ASSERT_EQ(panel.children.size(), c.toggles);
        ASSERT_NE(panel.scroller.Get(), nullptr);
        Engine::ScrollRect& list = *panel.scroller.Get();
        // Starts in the middle, a value no case expects, so a list that never scrolled would fail
        // every case.
        list.SetNormalizedPosition({0.5f, 0.5f});
        panel.ShowMenu();
        EXPECT_TRUE(panel.sliderShown);
        h.Step();
        h.Step();
        const float at = c.vertical ? list.VerticalNormalizedPosition() : list.HorizontalNormalizedPosition();
        EXPECT_NEAR(at, c.position, 1e-4f) << c.vertical << " " << c.toggles;
        // Takes the old panel out of the world, with a step to complete it, before the next case
        // resets the statics and builds another.
        world().Destroy(panel.GetGameObject());
        h.Step();
    }
}

TEST_F(SlidingPanelTest, ItSlidesByItsOwnSizeAndTurnsTheArrowBothWays) {
    StartLocalization(L::English);
    SlidingPanel& panel = Panel(true, 5);
    EXPECT_FALSE(panel.sliderShown) << "hidden by default";
    Engine::Transform& arrow = panel.Rotator.Get()->GetTransform();

    // ShowMenu is a switch: it shows a hidden panel and hides a shown one, so the calls below
    // alternate.
    panel.ShowMenu();
    EXPECT_TRUE(panel.isMoving);
    h.StepSeconds(0.25f);
    // Wide bounds around the midpoint of 150, so the check holds whether or not the slide is
    // perfectly even.
    EXPECT_GT(panel.GetTransform().LocalPosition().y, 50.0f);
    EXPECT_LT(panel.GetTransform().LocalPosition().y, 250.0f) << "half way after half the time";
    // Brings the total to 0.55 seconds, just past the half second that the slide takes.
    h.StepSeconds(0.3f);
    EXPECT_FALSE(panel.isMoving);
    EXPECT_NEAR(panel.GetTransform().LocalPosition().y, 300.0f, 1e-3f);
    EXPECT_NEAR(arrow.LocalRotation(), 180.0f, 1e-3f);

    // Hidden again half way: the slide turns back from where it is.
    panel.ShowMenu();
    h.StepSeconds(0.1f);
    panel.ShowMenu();
    h.StepSeconds(0.6f);
    // Ending at exactly 300 shows that the slide aims at a fixed place; adding a full panel height
    // to the point where it turned back would overshoot.
    EXPECT_TRUE(panel.sliderShown);
    EXPECT_NEAR(panel.GetTransform().LocalPosition().y, 300.0f, 1e-3f);
    panel.ShowMenu();
    h.StepSeconds(0.6f);
    EXPECT_NEAR(panel.GetTransform().LocalPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(arrow.LocalRotation(), 0.0f, 1e-3f);
    EXPECT_FALSE(panel.isMoving);
}

}  // namespace
