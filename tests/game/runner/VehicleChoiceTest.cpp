// The vehicle choice and the race HUD on the headless clock: one button per vehicle in
// list order, presses reaching the listener, a second list replacing the first, the
// second button's pulsation (and leaving before it starts), the chosen button's
// particles, and the gift counter's text.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/shell/ScrollButton.h"
#include "game/shell/ShellComponents.h"
#include "game/runner/RunnerComponents.h"
#include "game/runner/factories/IVehicleFactory.h"
#include "game/runner/ui/GiftCounter.h"
#include "game/runner/ui/IVehicleSliderListener.h"
#include "game/runner/ui/VehicleButton.h"
#include "game/runner/ui/VehicleSlider.h"
#include "tests/framework/bundles/BundlesFixture.h"

namespace {

namespace UI = QuenbyKids::Runner::UI;
namespace Config = QuenbyKids::Runner::Config;

// Keeps one config record per key, in the order given, and reports itself loaded from the start.
// Create gives no vehicle view, and Record gives null for a key it wasn't built with.
class RecordsFactory final : public QuenbyKids::Runner::Services::IVehicleFactory {
public:
    explicit RecordsFactory(std::vector<std::string> keys) {
        for (const auto& key : keys) {
            auto record = std::make_shared<Config::RunnerBaseConfig>();
            record->Key = key;
            records.push_back(record);
        }
    }
    void Init(Engine::GameObject*) override {}
    std::vector<std::string> AllKeys() const override {
        std::vector<std::string> keys;
        for (const auto& r : records) keys.push_back(r->Key);
        return keys;
    }
    bool IsLoaded() const override { return true; }
    QuenbyKids::Runner::Views::IVehicleView* Create(const std::string&) override { return nullptr; }
    std::shared_ptr<const Config::RunnerBaseConfig> Record(const std::string& key) const override {
        for (const auto& r : records)
            if (r->Key == key) return r;
        return nullptr;
    }
    std::vector<std::shared_ptr<Config::RunnerBaseConfig>> records;
};

// Records each press as a pair: pressed[i] and flags[i] come from the same call, in the order the
// presses arrive.
class Choices final : public UI::IVehicleSliderListener {
public:
    void SelectVehicle(UI::VehicleButton& button, bool flag) override {
        pressed.push_back(&button);
        flags.push_back(flag);
    }
    std::vector<UI::VehicleButton*> pressed;
    std::vector<bool> flags;
};

// Every entry is PAID, so a button that comes out FREE can't have taken its type from the list.
std::vector<Config::VehicleEntity> Entities(const std::vector<std::string>& keys) {
    std::vector<Config::VehicleEntity> list;
    for (const auto& key : keys) list.push_back({key, QuenbyKids::Molari::ContentType::PAID});
    return list;
}

class VehicleChoiceTest : public BundlesFixture {
protected:
    // Component types are registered before the templates are instantiated, since the JSON names
    // them. Strings such as "Picture" or "Content" in the fields refer to children of the same
    // template, so renaming a child means renaming its reference.
    VehicleChoiceTest() {
        QuenbyKids::Runner::RegisterRunnerComponents(components);
        QuenbyKids::Molari::Core::RegisterShellComponents(components);
        auto& scenes = world().Scenes();
        scenes.SetActiveScene(scenes.CreateScene("runner"));
        const auto& resources = harness.GetPaths().resources;
        std::filesystem::create_directories(resources);
        std::ofstream(resources / "VehicleButton.template.json") << R"({"name": "VehicleButton", "components": [
            {"type": "QuenbyKids.Runner.UI.VehicleButton",
             "fields": {"_buttonImage": "Picture", "_playButton": "Play", "_particles": "Sparks"}}],
            "children": [{"name": "Picture", "components": [{"type": "Image"}]}, {"name": "Play"},
                         {"name": "Sparks", "components": [{"type": "ParticleSystem"}]}]})";
        std::ofstream(resources / "Slider.template.json") << R"({"name": "Slider", "components": [
            {"type": "QuenbyKids.Runner.UI.VehicleSlider",
             "fields": {"_vehicleButtonPrefab": "VehicleButton", "_container": "Content"}}],
            "children": [{"name": "Content"}]})";
        // The root is 400 wide and the content 1400, so the scroll range is 1400 - 400 = 1000
        // units.
        std::ofstream(resources / "ScrollSlider.template.json") << R"({"name": "Slider", "rect": {"sizeDelta": [400, 100]},
            "components": [
              {"type": "ScrollRect", "fields": {"content": "Content", "vertical": false}},
              {"type": "QuenbyKids.Runner.UI.VehicleSlider",
               "fields": {"_vehicleButtonPrefab": "VehicleButton", "_container": "Content", "_rightScrollButton": "Right"}}],
            "children": [{"name": "Content", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                                      "sizeDelta": [1400, 0]}},
                         {"name": "Right", "components": [{"type": "QuenbyKids.Molari.UI.ScrollButton"}]}]})";
        std::ofstream(resources / "Counter.template.json") << R"({"name": "GiftCounter", "components": [
            {"type": "QuenbyKids.Runner.UI.GiftCounter", "fields": {"_countText": "Count", "_collectEndPoint": "End"}}],
            "children": [{"name": "Count", "components": [{"type": "Text"}]}, {"name": "End"}]})";
    }
    // The captured log is printed only after a failure, and while the harness is still alive: this
    // body runs before the base fixture is torn down.
    ~VehicleChoiceTest() override {
        if (HasFailure())
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
    }
    // A load failure is recorded with its path and null comes back. It is EXPECT and not ASSERT
    // because a method that returns a value can't use the form that leaves the function.
    Engine::GameObject* Make(const std::string& path) {
        auto look = content->Load<Engine::ObjectTemplate>(path);
        EXPECT_NE(look, nullptr) << path;
        return look != nullptr ? content->Instantiate(*look) : nullptr;
    }
    UI::VehicleSlider* MakeSlider() {
        Engine::GameObject* made = Make("Slider");
        return made != nullptr ? made->GetComponent<UI::VehicleSlider>() : nullptr;
    }
    static float ScaleOf(UI::VehicleButton* button) { return button->GetGameObject().GetTransform().LocalScale().x; }
};

TEST_F(VehicleChoiceTest, EveryVehicleGetsAFreeButtonInListOrderThatChoosesItAtTheFirstPress) {
    UI::VehicleSlider* slider = MakeSlider();
    ASSERT_NE(slider, nullptr);
    Choices choices;
    slider->Subscribe(&choices);
    const std::vector<std::string> keys = {"bicycle", "ambulance", "moped", "bicycle2", "car"};
    RecordsFactory factory(keys);
    slider->Init(Entities(keys), factory);
    harness.Step();

    const auto buttons = slider->Buttons();
    ASSERT_EQ(buttons.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        ASSERT_NE(buttons[i]->Config(), nullptr);
        EXPECT_EQ(buttons[i]->Config()->Key, keys[i]);
        EXPECT_EQ(buttons[i]->Type(), QuenbyKids::Molari::ContentType::FREE) << "the list's class is not read";
        EXPECT_TRUE(buttons[i]->PlayMarkerShown());
        EXPECT_EQ(buttons[i]->GetGameObject().Parent(), slider->GetGameObject().Find("Content"));
    }
    // The middle one of five, so a press that reported the first or the last button would show.
    // The exact pointer must come back, with the flag false.
    buttons[2]->Press();
    ASSERT_EQ(choices.pressed.size(), 1u);
    EXPECT_EQ(choices.pressed[0], buttons[2]);
    EXPECT_FALSE(choices.flags[0]);
}

TEST_F(VehicleChoiceTest, ASecondInitReplacesEveryButton) {
    UI::VehicleSlider* slider = MakeSlider();
    ASSERT_NE(slider, nullptr);
    // The factory knows a, b and c for both lists. The second list is longer and in another order,
    // so appending to the old buttons or keeping them would show in the size, the first key or the
    // child count.
    RecordsFactory factory({"a", "b", "c"});
    slider->Init(Entities({"a", "b"}), factory);
    harness.Step();
    slider->Init(Entities({"c", "b", "a"}), factory);
    harness.Step();
    const auto buttons = slider->Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->Config()->Key, "c");
    // Counted on the container and not through Buttons(), so an old button dropped from the list
    // but left in the scene is caught: 2 + 3 would give 5.
    EXPECT_EQ(slider->GetGameObject().Find("Content")->ChildCount(), 3u) << "the old buttons are gone";
}

TEST_F(VehicleChoiceTest, TheSecondButtonPulsesFiveSecondsAfterInitAndAgainAfterwards) {
    UI::VehicleSlider* slider = MakeSlider();
    ASSERT_NE(slider, nullptr);
    const std::vector<std::string> keys = {"a", "b", "c", "d", "e"};
    RecordsFactory factory(keys);
    slider->Init(Entities(keys), factory);
    const auto buttons = slider->Buttons();
    ASSERT_EQ(buttons.size(), 5u);

    // 5 s to the call, then the tween's own 1 s delay.
    harness.StepSeconds(5.9f);
    EXPECT_FLOAT_EQ(ScaleOf(buttons[1]), 1.0f);
    // Now at 6.25 s, halfway through the first half-second pass outward; the other four buttons
    // must not have moved.
    harness.StepSeconds(0.35f);
    EXPECT_GT(ScaleOf(buttons[1]), 1.05f);
    for (std::size_t i : {0u, 2u, 3u, 4u}) EXPECT_FLOAT_EQ(ScaleOf(buttons[i]), 1.0f) << i;
    // Four half-second passes, then the 1 s delay again, then out once more.
    harness.StepSeconds(2.0f);
    // At 8.25 s the four passes are over, since they ended at 8 s, and the next delay runs until 9
    // s, so the scale rests at 1. The tolerance covers what the last frame leaves.
    EXPECT_NEAR(ScaleOf(buttons[1]), 1.0f, 0.02f);
    // At 9.55 s the new outward pass, begun at 9 s, has just turned at 9.5 s, so the scale is near
    // its largest.
    harness.StepSeconds(1.3f);
    EXPECT_GT(ScaleOf(buttons[1]), 1.05f) << "the pulsation starts again";
}

TEST_F(VehicleChoiceTest, LeavingBeforeThePulsationTouchesNoDestroyedButton) {
    UI::VehicleSlider* slider = MakeSlider();
    ASSERT_NE(slider, nullptr);
    RecordsFactory factory({"a", "b"});
    slider->Init(Entities({"a", "b"}), factory);
    // Two seconds is before the call at 5 s, so that call is still pending when the slider and its
    // buttons go.
    harness.StepSeconds(2.0f);
    world().Destroy(slider->GetGameObject());
    // Ten seconds in all passes both the call at 5 s and the tween's start at 6 s. A leftover
    // timer would fire in that span, and the log must stay free of errors and warnings.
    harness.StepSeconds(8.0f);
    EXPECT_EQ(harness.Logs().Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(harness.Logs().Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(VehicleChoiceTest, TheChosenButtonShowsItsMarkerAndParticlesForASecondThenCallsBack) {
    UI::VehicleSlider* slider = MakeSlider();
    ASSERT_NE(slider, nullptr);
    RecordsFactory factory({"a"});
    slider->Init(Entities({"a"}), factory);
    UI::VehicleButton* button = slider->Buttons().at(0);
    Engine::GameObject* marker = button->GetGameObject().Find("Play");
    auto* sparks = button->GetGameObject().Find("Sparks")->GetComponent<Engine::ParticleSystem>();
    // The marker is hidden first, so the test can see both that playing shows it and that it
    // returns to hidden afterwards.
    marker->SetActive(false);
    EXPECT_FALSE(sparks->IsPlaying()) << "stopped when made";

    int calls = 0;
    button->PlayParticlesWithCallback(1.0f, 0.0f, [&] { ++calls; });
    harness.Step();
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_TRUE(sparks->IsPlaying());
    // One frame and 0.8 s is short of the 1 s asked for; the next 0.3 s brings it to about 1.12 s.
    harness.StepSeconds(0.8f);
    EXPECT_EQ(calls, 0);
    harness.StepSeconds(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(marker->ActiveSelf()) << "the marker is put back as it was";
}

TEST_F(VehicleChoiceTest, HoldingTheRightScrollButtonForTenFramesScrollsByATenth) {
    Engine::GameObject* made = Make("ScrollSlider");
    ASSERT_NE(made, nullptr);
    auto* slider = made->GetComponent<UI::VehicleSlider>();
    RecordsFactory factory({"a", "b"});
    slider->Init(Entities({"a", "b"}), factory);
    harness.StepSeconds(0.2f);  // the list starts at its left end
    auto* scroll = made->GetComponent<Engine::ScrollRect>();
    // The starting place must be 0, since the last check reads an absolute position and not a
    // difference.
    ASSERT_NEAR(scroll->HorizontalNormalizedPosition(), 0.0f, 1e-4f);
    auto* right = made->Find("Right")->GetComponent<QuenbyKids::Molari::UI::ScrollButton>();
    // The held state is set directly, without pointer input. Ten frames for a tenth means 0.01 of
    // the range per frame, or 10 of its 1000 units.
    right->IsPressed = true;
    harness.Step(10);
    right->IsPressed = false;
    // Three frames with the button released: any further scrolling would take the position past
    // 0.1.
    harness.Step(3);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.1f, 1e-3f);
}

TEST_F(VehicleChoiceTest, TheGiftCounterReadsXZeroThenCountsEachGift) {
    Engine::GameObject* made = Make("Counter");
    ASSERT_NE(made, nullptr);
    auto* counter = made->GetComponent<UI::GiftCounter>();
    auto* text = made->Find("Count")->GetComponent<Engine::Text>();
    harness.Step();
    EXPECT_EQ(text->GetText(), "x0");
    // No frame is stepped between the gifts and the check, so CollectGift has to update the text
    // itself.
    for (int i = 0; i < 3; ++i) counter->CollectGift();
    EXPECT_EQ(text->GetText(), "x3");
    EXPECT_EQ(counter->RectTransform(), made->Find("End"));
}

}  // namespace
