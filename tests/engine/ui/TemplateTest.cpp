/*
 * Turns JSON templates into live UI objects through Content and checks the widgets that come out.
 * The first test follows the good path: parse, instantiate, step once, compare the fields, then
 * click on the result. The second follows the refused path, where a bad field value gives a null
 * object and a logged error. Both register the UI component types with the registry before they
 * instantiate, and both work in a fresh UiScene, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/content/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponents.h"

using namespace Engine;
using namespace UiTest;

namespace {

// Several values lie outside what the widgets accept, and the test expects them corrected on load:
// fillAmount 4 becomes 1, fontSize 0 becomes 1, value 42 becomes 10 and constraintCount 0 becomes
// 1. The group "." resolves to the ToggleGroup on the panel's root, since Sound itself has none.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "components": [
    {"type": "Canvas", "fields": {"sortingOrder": 7}},
    {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [400, 300],
                                        "screenMatchMode": "Expand"}},
    {"type": "GraphicRaycaster"},
    {"type": "ToggleGroup", "fields": {"allowSwitchOff": true}}
  ],
  "children": [
    {"name": "Ok", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 50]},
     "components": [
       {"type": "Image", "fields": {"color": "#ff0000", "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 4}},
       {"type": "Button", "fields": {"interactable": true, "colors": {"pressed": [0, 1, 0, 1]}}}
     ],
     "children": [
       {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Text", "fields": {"text": "OK", "fontSize": 0, "alignment": "MiddleCenter",
                                                   "rightToLeft": true, "bestFit": true}}]}
     ]},
    {"name": "Sound", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [50, 50],
                               "anchoredPosition": [150, 0]},
     "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"isOn": true, "group": "."}}]},
    {"name": "Volume", "components": [{"type": "Image"},
                                      {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 42}}]},
    {"name": "Code", "components": [{"type": "InputField", "fields": {"contentType": "Pin", "characterLimit": 4,
                                                                      "text": "12ab345"}}]},
    {"name": "Grid", "components": [{"type": "GridLayoutGroup", "fields": {"cellSize": [60, 60],
                                                                           "constraint": "FixedColumnCount",
                                                                           "constraintCount": 0,
                                                                           "padding": {"left": 3, "top": 3}}}]}
  ]
})";

}  // namespace

TEST(UiTemplates, WidgetsReadTheirFieldsAndWork) {
    UiScene s;
    ComponentRegistry components;
    RecordRegistry records;
    RegisterUiComponents(components);
    Content content(s.world, components, records);
    const ObjectTemplate panel = ObjectTemplate::Parse(kPanel, "Panel", "Panel.template.json");
    GameObject* copy = content.Instantiate(panel);
    // The log may be empty even on failure, so the message checks before it takes the last line.
    ASSERT_NE(copy, nullptr) << (s.h.Logs().Lines().empty() ? "" : s.h.Logs().Lines().back().text);
    s.h.Step();

    EXPECT_EQ(copy->GetComponent<Canvas>()->SortingOrder(), 7);
    EXPECT_FLOAT_EQ(copy->GetComponent<Canvas>()->ScaleFactor(), 2.0f);  // 800 x 600 over 400 x 300
    auto* image = copy->Find("Ok")->GetComponent<Image>();
    // The data gives "#ff0000" without alpha, which loads as fully opaque.
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(image->GetFillMethod(), FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);  // out of range in the data
    auto* button = copy->Find("Ok")->GetComponent<Button>();
    EXPECT_EQ(button->Colors().pressed, (Color{0, 1, 0, 1}));
    // The template names no target graphic; the button uses the Image on its own object.
    EXPECT_EQ(button->TargetGraphic(), image);
    auto* label = copy->Find("Ok/Label")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "OK");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(label->FontSize(), 1);
    EXPECT_TRUE(label->RightToLeft());
    EXPECT_TRUE(label->BestFit());
    auto* toggle = copy->Find("Sound")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(toggle->Group(), copy->GetComponent<ToggleGroup>());
    EXPECT_EQ(copy->GetComponent<ToggleGroup>()->Toggles().size(), 1u);
    EXPECT_FLOAT_EQ(copy->Find("Volume")->GetComponent<Slider>()->Value(), 10.0f);
    // Pin drops the letters of "12ab345", leaving 12345, and the limit of 4 cuts that to 1234.
    EXPECT_EQ(copy->Find("Code")->GetComponent<InputField>()->GetText(), "1234");
    EXPECT_EQ(copy->Find("Grid")->GetComponent<GridLayoutGroup>()->ConstraintCount(), 1);

    // The canvas is scaled by 2: the button covers 0..200 x 0..100 on screen.
    int clicks = 0;
    button->OnClick().Connect([&] { ++clicks; });
    // The point (190, 90) lies outside the unscaled 100 x 50 button, so the click counts only if
    // the canvas scale reaches hit testing.
    s.h.Click({190, 90});
    EXPECT_EQ(clicks, 1);
    std::vector<bool> seen;
    toggle->OnValueChanged().Connect([&](bool v) { seen.push_back(v); });
    // Sound starts at x 150 and is 50 wide, so it covers 300..400 on screen. It loaded as on, and
    // the click can turn it off because the group has allowSwitchOff set.
    s.h.Click({310, 10});
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST(UiTemplates, AWrongFieldIsRefusedWithTheFileNamed) {
    UiScene s;
    ComponentRegistry components;
    RecordRegistry records;
    RegisterUiComponents(components);
    Content content(s.world, components, records);
    // "Centre" is not an alignment name. The template still parses, and the refusal comes from
    // Instantiate.
    const ObjectTemplate bad = ObjectTemplate::Parse(
        R"({"name": "Bad", "components": [{"type": "Text", "fields": {"alignment": "Centre"}}]})", "Bad",
        "Bad.template.json");
    EXPECT_EQ(content.Instantiate(bad), nullptr);
    // The file name in the log is the third argument given to Parse, so nothing is read from disk
    // under that name.
    EXPECT_TRUE(s.h.Logs().Contains("Bad.template.json", LogLevel::Error));
}
