/*
 * Drives the UI widgets as a player or game code would and checks their values, events, tints and
 * geometry. Tests build a small scene, by way of UiScene or a bare harness, change it through
 * setters or simulated input, and compare the outcome. Where a test steps the harness before
 * checking, the result belongs to a frame; where it does not, the setter itself must have taken
 * effect. Listeners push into local vectors, so the tests can check how often and in what order
 * events were raised as well as the final values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiDrawList.h"

using namespace Engine;
using namespace UiTest;

namespace {

// The world owns the canvas; the pointer is a shortcut that is valid while the scene lives. It is
// set in the constructor body, once the UiScene base has built the world.
struct OneCanvas : UiScene {
    GameObject* canvas;
    OneCanvas() { canvas = &AddCanvas("canvas"); }
};

}  // namespace

// ---- Buttons and interactability

TEST(UiButton, ClicksOnlyWhileInteractable) {
    // The changes are plain function pointers, so the lambdas cannot capture and get the button
    // and canvas as arguments.
    struct Case {
        const char* name;
        void (*change)(GameObject& button, GameObject& canvas);
        int clicks;
    };
    const Case cases[] = {
        {"plain", [](GameObject&, GameObject&) {}, 1},
        {"not interactable", [](GameObject& b, GameObject&) { b.GetComponent<Button>()->SetInteractable(false); }, 0},
        {"group not interactable",
         [](GameObject&, GameObject& c) { c.AddComponent<CanvasGroup>().SetInteractable(false); }, 0},
        {"inner group ignores the outer one",
         [](GameObject& b, GameObject& c) {
             // The outer group alone would give 0 clicks, as in the case before. The inner group
             // stops the search at the button, so the click counts again.
             c.AddComponent<CanvasGroup>().SetInteractable(false);
             b.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
         },
         1},
        {"button disabled", [](GameObject& b, GameObject&) { b.GetComponent<Button>()->SetEnabled(false); }, 0},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps one case's groups and disabled parts out of the next.
        OneCanvas s;
        GameObject& b = s.AddBox("button", *s.canvas, {0, 0, 100, 50});
        int clicks = 0;
        b.AddComponent<Button>().OnClick().Connect([&] { ++clicks; });
        // Something clickable behind it: a disabled button must still swallow the click.
        Journal j;
        s.AddBox("behind", *s.canvas, {0, 0, 100, 50}).AddComponent<ClickOnly>(&j);
        // The box behind was added last and would lie in front. Moving the button to index 1 puts
        // it after that sibling, so it is the one on top.
        b.SetSiblingIndex(1);
        c.change(b, *s.canvas);
        s.h.Step();
        s.h.Click({50, 25});
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // Holds in the refused cases too: the button's image still covers the box, so a click that
        // the button ignores does not fall through to it.
        EXPECT_FALSE(j.Has("behind:click")) << c.name;
    }
}

TEST(UiButton, TintFollowsTheState) {
    OneCanvas s;
    GameObject& b = s.AddBox("button", *s.canvas, {0, 0, 100, 50});
    auto& button = b.AddComponent<Button>();
    auto& image = *b.GetComponent<Image>();
    s.h.Step();
    // A copy of the colours, to compare with the image's tint after each change of state.
    const ColorBlock colors = button.Colors();
    EXPECT_EQ(image.StateTint(), colors.normal);
    s.MoveTo({50, 25});
    EXPECT_EQ(image.StateTint(), colors.highlighted);
    s.Press({50, 25});
    EXPECT_EQ(image.StateTint(), colors.pressed);
    EXPECT_TRUE(button.IsPressed());
    s.Release();
    // The pointer is still over the button here, yet the state after a click is Selected and not
    // highlighted.
    EXPECT_EQ(button.CurrentState(), SelectionState::Selected);
    // The button's own switch re-tints at once, with no step between the call and the check.
    button.SetInteractable(false);
    EXPECT_EQ(image.StateTint(), colors.disabled);

    // A canvas group switched off later re-tints within the frame.
    button.SetInteractable(true);
    auto& group = s.canvas->AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    s.h.Step();
    EXPECT_EQ(image.StateTint(), colors.disabled);
}

// Whether the groups above allow a button is kept between frames; each change above must show at once.
TEST(UiButton, InteractableFollowsGroupsAndAncestors) {
    // The row carries no group and no image, so it serves as a plain link in the chain that can
    // gain a group or be moved. The locked panel is a sibling of the first panel, ready to be the
    // new parent in the last cases.
    struct Scene : OneCanvas {
        CanvasGroup* outer;
        CanvasGroup* inner;
        GameObject* panel;
        GameObject* row;
        GameObject* locked;
        Button* button;
        Scene() {
            // canvas (outer group) > panel (inner group) > row > button; locked: a panel that forbids.
            outer = &canvas->AddComponent<CanvasGroup>();
            panel = &AddBox("panel", *canvas, {0, 0, 400, 300});
            inner = &panel->AddComponent<CanvasGroup>();
            row = &AddBox("row", *panel, {0, 0, 400, 100}, false);
            button = &AddBox("button", *row, {0, 0, 100, 50}).AddComponent<Button>();
            locked = &AddBox("locked", *canvas, {400, 0, 100, 100});
            locked->AddComponent<CanvasGroup>().SetInteractable(false);
        }
    };
    // The last field is the answer expected from the button after the change has been applied.
    struct Case {
        const char* change;
        void (*apply)(Scene&);
        bool interactable;
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, true},
        {"its group forbids", [](Scene& s) { s.inner->SetInteractable(false); }, false},
        {"a group two levels up forbids", [](Scene& s) { s.outer->SetInteractable(false); }, false},
        {"its group stops heeding the one above", [](Scene& s) {
             s.outer->SetInteractable(false);
             // Asking here makes the button work out and keep the answer false. The next change
             // must then replace that kept answer; without this call a stale value could go
             // unnoticed.
             EXPECT_FALSE(s.button->IsInteractable());
             s.inner->SetIgnoreParentGroups(true);
         }, true},
        {"the forbidding group is disabled", [](Scene& s) {
             s.inner->SetInteractable(false);
             EXPECT_FALSE(s.button->IsInteractable());
             s.inner->SetEnabled(false);
         }, true},
        {"the forbidding group is destroyed", [](Scene& s) {
             s.inner->SetInteractable(false);
             EXPECT_FALSE(s.button->IsInteractable());
             // The pointer in the scene dangles from here on, so nothing may use inner after this
             // case has run.
             s.world.DestroyImmediate(*s.inner);
         }, true},
        {"the forbidding group is disabled while its object is off", [](Scene& s) {
             s.inner->SetInteractable(false);
             EXPECT_FALSE(s.button->IsInteractable());
             // The group is disabled while its panel is inactive, and the button must still be
             // free once the panel is back on.
             s.panel->SetActive(false);
             s.inner->SetEnabled(false);
             s.panel->SetActive(true);
         }, true},
        {"a forbidding group is added above", [](Scene& s) { s.row->AddComponent<CanvasGroup>().SetInteractable(false); }, false},
        {"moved under a forbidding group", [](Scene& s) { s.button->GetGameObject().SetParent(s.locked); }, false},
        {"its parent moved under a forbidding group", [](Scene& s) { s.row->SetParent(s.locked); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Scene s;
        // The step and the query after it settle the answer as true before the change, so each
        // case starts from a kept value and not from a first lookup.
        s.h.Step();
        ASSERT_TRUE(s.button->IsInteractable());
        c.apply(s);
        // The query must be right at once, before any frame runs. The selection state is checked
        // after the next step, when the button has had a frame to follow.
        EXPECT_EQ(s.button->IsInteractable(), c.interactable);
        s.h.Step();
        EXPECT_EQ(s.button->CurrentState() != SelectionState::Disabled, c.interactable);
    }
}

// ---- Toggles

TEST(UiToggle, RaisesOnlyOnARealChange) {
    OneCanvas s;
    GameObject& o = s.AddBox("toggle", *s.canvas, {0, 0, 50, 50});
    auto& toggle = o.AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle.OnValueChanged().Connect([&](bool v) { seen.push_back(v); });
    s.h.Step();

    toggle.SetIsOn(false);  // same value, set by code: nothing
    EXPECT_TRUE(seen.empty());
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    // Changes the value without an event, so the list still holds one entry while the toggle is
    // now off.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(seen.size(), 1u);
    // The toggle is off at this point, so the click turns it on and adds a second true. A click
    // that merely repeated the last raised value would look the same, hence the silent change
    // before it.
    s.h.Click({25, 25});
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    toggle.SetInteractable(false);
    s.h.Click({25, 25});
    // Neither the count nor the value moves when a toggle that is not interactable is clicked.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(toggle.IsOn());
}

TEST(UiToggle, MarkShowsTheValue) {
    OneCanvas s;
    GameObject& o = s.AddBox("toggle", *s.canvas, {0, 0, 50, 50});
    auto& mark = *s.AddBox("mark", o, {0, 0, 50, 50}).GetComponent<Image>();
    auto& toggle = o.AddComponent<Toggle>();
    // Attaching the mark applies the current value straight away: the toggle is off, so the mark's
    // alpha is 0 without a step.
    toggle.SetMarkGraphic(&mark);
    EXPECT_EQ(mark.RenderAlpha(), 0.0f);
    // Leaving out the event does not leave out the visual; the mark must show the new value.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(mark.RenderAlpha(), 1.0f);
}

TEST(UiToggle, GroupKeepsOneOn) {
    OneCanvas s;
    auto& group = s.canvas->AddComponent<ToggleGroup>();
    Toggle* t[3];
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        GameObject& o = s.AddBox("t" + std::to_string(i), *s.canvas, {static_cast<float>(i) * 100, 0, 50, 50});
        t[i] = &o.AddComponent<Toggle>();
        t[i]->SetGroup(&group);
        // The index is captured by value because the loop variable is gone when the events fire.
        // Entries read "2+" for toggle 2 going on and "2-" for it going off.
        t[i]->OnValueChanged().Connect([&seen, i](bool v) { seen.push_back(std::to_string(i) + (v ? "+" : "-")); });
    }
    s.h.Step();  // the group starts with none on and may not: the first goes on
    EXPECT_TRUE(t[0]->IsOn());
    EXPECT_EQ(seen, (std::vector<std::string>{"0+"}));

    seen.clear();
    // Toggle 0 is turned off and raises its event before toggle 2 reports on, so a listener to the
    // second event never finds two toggles on.
    t[2]->SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"0-", "2+"}));
    seen.clear();
    t[2]->SetIsOn(false);  // the last one on stays on
    // Toggle 2 covers x 200..250, so this click lands on it.
    s.h.Click({225, 25});  // clicking it changes nothing either
    EXPECT_TRUE(t[2]->IsOn());
    EXPECT_TRUE(seen.empty());

    // With switching off allowed, the same call that was refused above now succeeds and leaves the
    // group with none on.
    group.SetAllowSwitchOff(true);
    t[2]->SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(seen, (std::vector<std::string>{"2-"}));
}

// A toggle joins its group's rule only while it is active: an inactive one is neither turned on
// at the group's start nor counted as the one that is on.
TEST(UiToggle, InactiveTogglesStayOutOfTheGroupUntilActive) {
    OneCanvas s;
    auto& group = s.canvas->AddComponent<ToggleGroup>();
    GameObject& hiddenObject = s.AddBox("hidden", *s.canvas, {0, 100, 50, 50});
    // Turned off before the toggle is added, so the toggle has never been active when it gets its
    // group. It also gets the group before the shown one does, yet the shown one is turned on.
    hiddenObject.SetActive(false);
    auto& hidden = hiddenObject.AddComponent<Toggle>();
    hidden.SetGroup(&group);
    auto& shown = s.AddBox("shown", *s.canvas, {0, 0, 50, 50}).AddComponent<Toggle>();
    shown.SetGroup(&group);
    s.h.Step();
    EXPECT_TRUE(shown.IsOn());
    EXPECT_FALSE(hidden.IsOn());
    EXPECT_EQ(group.Toggles().size(), 1u);
    hiddenObject.SetActive(true);
    // Activation alone makes it a member, with no step in between.
    EXPECT_EQ(group.Toggles().size(), 2u);
    // Shows that the late member is under the rule: turning it on turns the other off.
    hidden.SetIsOn(true);
    EXPECT_FALSE(shown.IsOn());
}

// ---- Sliders

TEST(UiSlider, RaisesOnlyOnARealChangeAndClamps) {
    OneCanvas s;
    GameObject& o = s.AddBox("slider", *s.canvas, {0, 0, 200, 20});
    auto& slider = o.AddComponent<Slider>();
    std::vector<float> seen;
    slider.OnValueChanged().Connect([&](float v) { seen.push_back(v); });

    slider.SetValue(0.0f);  // same
    slider.SetValue(2.0f);  // clamped to 1
    slider.SetValue(1.0f);  // same after clamping
    slider.SetValueWithoutNotify(0.25f);
    // Four calls to set the value and one to set it silently have led to a single event, for the
    // change from 0 to 1.
    EXPECT_EQ(seen, (std::vector<float>{1.0f}));
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);

    slider.SetMaxValue(10.0f);
    slider.SetWholeNumbers(true);
    // With whole numbers on a range of 0 to 10, 3.4 is rounded to 3, which is 3 / 10 = 0.3
    // normalized.
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.3f);
}

TEST(UiSlider, FollowsThePointerAndMovesItsFill) {
    OneCanvas s;
    GameObject& o = s.AddBox("slider", *s.canvas, {0, 0, 200, 20});
    auto& slider = o.AddComponent<Slider>();
    GameObject& fill = s.AddBox("fill", o, {0, 0, 200, 20});
    slider.SetFillRect(&fill);
    std::vector<float> seen;
    slider.OnValueChanged().Connect([&](float v) { seen.push_back(v); });
    s.h.Step();

    // The slider is 200 wide from x 0, so x 50 gives 50 / 200 = 0.25 and the move to 52 gives
    // 0.26.
    s.Press({50, 10});  // the press sets the value at once
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-5f);
    s.MoveTo({52, 10});  // no threshold for sliders
    EXPECT_NEAR(slider.Value(), 0.26f, 1e-5f);
    // Far beyond the right end at 200: the drag goes on outside the slider and the value stops at
    // 1.
    s.MoveTo({400, 10});
    s.Release();
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    // One event for the press and one for each of the two moves; the release adds none.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(fill.GetTransform().AnchorMax().x, 1.0f);
    // The fill follows a value set by code as well, through its right anchor and without a step.
    slider.SetValue(0.5f);
    EXPECT_FLOAT_EQ(fill.GetTransform().AnchorMax().x, 0.5f);
}

// ---- Scroll views

namespace {

// A 200 x 100 viewport at (100, 100) with 600 x 100 content, stretched from its left edge.
struct ScrollScene : OneCanvas {
    GameObject* view;
    GameObject* content;
    ScrollRect* scroll;
    std::vector<Vec2> seen;
    ScrollScene() {
        view = &AddBox("view", *canvas, {100, 100, 200, 100});
        view->AddComponent<RectMask>();
        scroll = &view->AddComponent<ScrollRect>();
        scroll->SetVertical(false);
        content = &AddBox("content", *view, {100, 100, 600, 100});
        scroll->SetContent(content);
        // The listener keeps the address of this scene, so the scene must not be copied or moved
        // after construction.
        scroll->OnValueChanged().Connect([this](Vec2 p) { seen.push_back(p); });
        h.Step();
    }
};

}  // namespace

TEST(UiScrollRect, NormalizedPositionMovesTheContentInBounds) {
    ScrollScene s;
    EXPECT_FLOAT_EQ(s.scroll->HorizontalNormalizedPosition(), 0.0f);
    // Half of the 400 pixels of travel puts the content 200 to the left of its start at 100.
    s.scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(s.content->GetTransform().WorldRect().x, 100.0f - 200.0f, 0.01f);
    EXPECT_NEAR(s.scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4f);
    s.scroll->SetHorizontalNormalizedPosition(3.0f);  // clamped
    EXPECT_NEAR(s.content->GetTransform().WorldRect().x, 100.0f - 400.0f, 0.01f);
    // One event for each of the two moves, which also shows that building and stepping the scene
    // raised none.
    ASSERT_EQ(s.seen.size(), 2u);
    EXPECT_NEAR(s.seen.back().x, 1.0f, 1e-4f);
    s.scroll->SetHorizontalNormalizedPosition(1.0f);  // no move: no event
    EXPECT_EQ(s.seen.size(), 2u);
}

TEST(UiScrollRect, DragScrollsOnTheAllowedAxisAndStopsAtTheEnd) {
    ScrollScene s;
    // 100 pixels of the 400 available give a normalized position of 0.25.
    s.h.Drag({250, 150}, {150, 190}, 4);  // 100 left, 40 up: only the horizontal part counts
    EXPECT_NEAR(s.content->GetTransform().WorldRect().x, 0.0f, 0.01f);
    EXPECT_NEAR(s.content->GetTransform().WorldRect().y, 100.0f, 0.01f);
    EXPECT_NEAR(s.scroll->HorizontalNormalizedPosition(), 0.25f, 1e-4f);
    EXPECT_FALSE(s.seen.empty());
    // Each of these drags goes 180 to the left. With the first 100 that makes 460, more than the
    // 400 of travel, so the content must stop at its end.
    s.h.Drag({290, 150}, {110, 150}, 3);
    s.h.Drag({290, 150}, {110, 150}, 3);
    EXPECT_NEAR(s.scroll->HorizontalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_NEAR(s.content->GetTransform().WorldRect().x, -300.0f, 0.01f);
}

TEST(UiScrollRect, ContentOutsideTheViewportIsNotHit) {
    ScrollScene s;
    Journal j;
    // The box lies at x 500..550 inside the content, while the view ends at x 300.
    s.AddBox("far", *s.content, {500, 100, 50, 50}).AddComponent<ClickOnly>(&j);  // beyond the view's right edge
    s.h.Step();
    s.h.Click({520, 120});
    EXPECT_FALSE(j.Has("far:click"));
    s.scroll->SetHorizontalNormalizedPosition(1.0f);  // content moved 400 left: far is at 100..150
    s.h.Click({120, 120});
    EXPECT_TRUE(j.Has("far:click"));
}

// ---- Input fields

TEST(UiInputField, TypingLimitsSubmitAndEndEdit) {
    OneCanvas s;
    GameObject& o = s.AddBox("field", *s.canvas, {0, 0, 200, 40});
    auto& field = o.AddComponent<InputField>();
    auto& label = s.world.CreateObject("label", &o).AddComponent<Text>();
    field.SetTextComponent(&label);
    field.SetCharacterLimit(4);
    field.SetContentType(InputContentType::Pin);
    std::vector<std::string> changed, ended, submitted;
    field.OnValueChanged().Connect([&](const std::string& t) { changed.push_back(t); });
    field.OnEndEdit().Connect([&](const std::string& t) { ended.push_back(t); });
    field.OnSubmit().Connect([&](const std::string& t) { submitted.push_back(t); });
    s.h.Step();

    // The text is gone for good: focusing the field later does not bring it back.
    s.Events().FeedText("12");  // not focused yet: dropped
    s.h.Step();
    EXPECT_EQ(field.GetText(), "");

    s.h.Click({50, 20});
    EXPECT_TRUE(field.IsFocused());
    // Without the letter and the space the digits are 12345, and the limit keeps the first four.
    s.Events().FeedText("1a2 345");  // digits only, four at most
    s.h.Step();
    EXPECT_EQ(field.GetText(), "1234");
    // The label shows one star per character while the field keeps the real text.
    EXPECT_EQ(label.GetText(), "****");
    s.h.PressKey(Key::Backspace);
    EXPECT_EQ(field.GetText(), "123");
    // Return submits, ends the edit and drops the focus, so both listeners get the same text.
    s.h.PressKey(Key::Return);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(submitted, (std::vector<std::string>{"123"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"123"}));
    // The whole text fed in one frame counts as one change; the second entry is from the
    // backspace.
    EXPECT_EQ(changed, (std::vector<std::string>{"1234", "123"}));

    // Focused again, then a press elsewhere ends the edit.
    s.h.Click({50, 20});
    s.h.Click({500, 500});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST(UiInputField, TextByCodeIsValidatedAndCountsCodePoints) {
    OneCanvas s;
    auto& field = s.AddBox("field", *s.canvas, {0, 0, 200, 40}).AddComponent<InputField>();
    field.SetCharacterLimit(3);
    // The é takes two bytes in UTF-8, so a limit counted in bytes would stop after "hé". Counted
    // in code points, three characters fit.
    field.SetText("héllo\n");
    EXPECT_EQ(field.GetText(), "hél");
    field.SetContentType(InputContentType::IntegerNumber);
    // The limit of 3 still holds and the leading minus uses one place, which leaves room for two
    // digits.
    field.SetText("-12-3");
    EXPECT_EQ(field.GetText(), "-12");
    // The literal is split because a hex escape takes in all hex digits that follow it, so the 7
    // would otherwise become part of the second byte.
    field.SetText(std::string("\xff\xfe" "7", 3));  // stray bytes are not text
    EXPECT_EQ(field.GetText(), "7");
}

TEST(UiInputField, BrokenUtf8SequencesAreDroppedWhole) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // A C3 byte needs one continuation byte and an F0 byte needs three. If they are missing, the
    // bytes of the unfinished sequence go and the next ordinary character stays, as with the
    // bracket and the y.
    const Case cases[] = {
        {"cut at the end", "ab\xC3", "ab"},
        {"lead without its continuation", "a\xC3(b", "a(b"},
        {"four-byte lead cut short", "x\xF0\x9F\x98y", "xy"},
        {"whole sequences kept", "\xC3\xA9\xF0\x9F\x98\x80", "\xC3\xA9\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        OneCanvas s;
        auto& field = s.AddBox("field", *s.canvas, {0, 0, 200, 40}).AddComponent<InputField>();
        field.SetText(c.in);
        EXPECT_EQ(field.GetText(), c.out) << c.name;
        // The second half sends the same bytes down the typing path. The field is activated first
        // and then emptied, so the text compared comes from AppendText alone.
        field.ActivateInputField();
        field.SetTextWithoutNotify("");
        field.AppendText(c.in);
        EXPECT_EQ(field.GetText(), c.out) << c.name << " (typed)";
    }
}

// ---- Canvas scaling

TEST(UiCanvasScaler, SizesTheRootRectFromTheScreen) {
    struct Case {
        int w, h;
        ScreenMatchMode mode;
        float match;
        float scale;
    };
    // Against the 800 x 600 reference, a 1600 x 600 screen has a width ratio of 2 and a height
    // ratio of 1. Match 0 takes the width, 1 takes the height, and 0.5 blends them to the square
    // root of 2 x 1. Expand takes the smaller ratio and Shrink the larger.
    const Case cases[] = {
        {1600, 1200, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
        {1600, 600, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
        {1600, 600, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f},
        {1600, 600, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {1600, 600, ScreenMatchMode::Expand, 0.0f, 1.0f},
        {1600, 600, ScreenMatchMode::Shrink, 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        Testing::Harness h({.screenWidth = c.w, .screenHeight = c.h});
        GameObject& o = h.GetWorld().CreateObject("canvas");
        auto& canvas = o.AddComponent<Canvas>();
        auto& scaler = o.AddComponent<CanvasScaler>();
        scaler.SetScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({800, 600});
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " " << c.match;
        // The size is in canvas units, so it shrinks as the scale grows: 1600 x 600 at scale 2 is
        // 800 x 300 units. The world rectangle below is in screen pixels and covers the full
        // width.
        const Vec2 size = o.GetTransform().Size();
        EXPECT_NEAR(size.x * c.scale, static_cast<float>(c.w), 0.01f);
        EXPECT_NEAR(size.y * c.scale, static_cast<float>(c.h), 0.01f);
        const Rect screen = o.GetTransform().WorldRect();
        EXPECT_NEAR(screen.width, static_cast<float>(c.w), 0.01f);
        EXPECT_NEAR(screen.x, 0.0f, 0.01f);
    }
}

TEST(UiCanvasScaler, FollowsAScreenResizeAndChildrenLandInPixels) {
    Testing::Harness h({.screenWidth = 800, .screenHeight = 600});
    GameObject& o = h.GetWorld().CreateObject("canvas");
    o.AddComponent<Canvas>();
    auto& scaler = o.AddComponent<CanvasScaler>();
    scaler.SetScaleMode(ScaleMode::ScaleWithScreenSize);
    GameObject& corner = h.GetWorld().CreateObject("corner", &o);
    corner.GetTransform().SetAnchors({1, 1}, {1, 1});
    corner.GetTransform().SetPivot({1, 1});
    corner.GetTransform().SetSizeDelta({100, 50});
    // The screen doubles after the canvas and its child are set up, so the scale has to follow to
    // 2.
    h.GetWorld().GetScreen().SetSize(1600, 1200);
    h.Step();
    // The corner is pinned to the far corner of the screen. At scale 2 its 100 x 50 units are 200
    // x 100 pixels, so it starts at 1600 - 200 and 1200 - 100.
    const Rect r = corner.GetTransform().WorldRect();
    EXPECT_NEAR(r.x, 1400.0f, 0.01f);
    EXPECT_NEAR(r.y, 1100.0f, 0.01f);
    EXPECT_NEAR(r.width, 200.0f, 0.01f);
}

// ---- Drawing data

TEST(UiDrawList, BackToFrontWithGroupAlphaAndClips) {
    OneCanvas s;
    // Its box is made before the panel but must come out last, because sorting order 3 draws after
    // the first canvas at 0.
    GameObject& high = s.AddCanvas("high", 3);
    s.AddBox("over", high, {0, 0, 10, 10});
    GameObject& panel = s.AddBox("panel", *s.canvas, {0, 0, 100, 100});
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    panel.AddComponent<RectMask>();
    // Its own alpha of 0.5 times the group's 0.5 gives the 0.25 checked below. It reaches to 150,
    // past the panel's edge at 100, and its clip is the panel's rectangle.
    s.AddBox("child", panel, {50, 50, 100, 100}).GetComponent<Image>()->SetColor({1, 0, 0, 0.5f});
    // Fully transparent, so it is left out of the list and three items remain from four images.
    s.AddBox("hidden", panel, {0, 0, 10, 10}).GetComponent<Image>()->SetColor(Color::Clear());

    UiDrawList list;
    list.Collect(s.world);
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(list.Items()[0].graphic->GetGameObject().Name(), "panel");
    EXPECT_EQ(list.Items()[1].graphic->GetGameObject().Name(), "child");
    EXPECT_EQ(list.Items()[2].graphic->GetGameObject().Name(), "over");
    EXPECT_FLOAT_EQ(list.Items()[0].color.a, 0.5f);
    EXPECT_FALSE(list.Items()[0].clipped);  // a mask does not clip its own graphic
    EXPECT_FLOAT_EQ(list.Items()[1].color.a, 0.25f);
    EXPECT_TRUE(list.Items()[1].clipped);
    EXPECT_EQ(list.Items()[1].clip, (Rect{0, 0, 100, 100}));
}

TEST(UiImage, FillAndAspect) {
    OneCanvas s;
    auto& image = *s.AddBox("image", *s.canvas, {0, 0, 200, 100}).GetComponent<Image>();
    auto sprite = std::make_shared<Sprite>();
    sprite->size = {50, 50};
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    // The square sprite is limited by the height of 100, and the 100 pixels of width left over are
    // split evenly, so drawing starts at x 50.
    EXPECT_EQ(image.DrawRect(), (Rect{50, 0, 100, 100}));
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillOrigin(1);
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(0.25f);
    // A quarter of the 100 wide drawn area is 25. Origin 1 fills from the right edge at 150, which
    // puts the left side at 125; the fill is measured on the drawn area and not on the 200 wide
    // box.
    EXPECT_EQ(image.FilledRect(), (Rect{125, 0, 25, 100}));
    image.SetNativeSize();
    EXPECT_EQ(image.GetTransform().Size(), (Vec2{50, 50}));
}
