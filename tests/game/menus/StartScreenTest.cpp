// The start screen of the shipped main menu, the patient list's scroll buttons and the
// menu buttons' colours; and the road of one visit from the start screen to the race.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/menus/main/MainMenuButton.h"
#include "game/menus/main/MainMenuScreenView.h"
#include "game/menus/parental/ParentalControlNumber.h"
#include "game/menus/parental/ParentalControlScreenView.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/GameSignals.h"
#include "game/shell/ScrollButton.h"
#include "game/state/IPatientModel.h"
#include "game/treatment/patients/PatientSlider.h"
#include "tests/game/treatment/VisitWorld.h"

namespace {

using QuenbyKids::Molari::UI::Views::MainMenuButton;
using VisitTesting::VisitWorld;

// The visit world is a protected base: the tests, being derived from this class, can use its
// helpers directly, while code outside cannot.
class StartScreenTest : public ::testing::Test, protected VisitWorld {
protected:
    // Runs after the test body, when a failure is known, and before the bases are destroyed, so
    // the harness still has its logs.
    ~StartScreenTest() override { DumpLogsOnFailure(); }
};

// Two quick clicks must lead to one change of screens. The test follows the curtain through
// lowering, covering and rising, and checks at each stage which screen exists.
TEST_F(StartScreenTest, PlaySwapsTheStartScreenForThePatientChoiceBehindTheCurtainOnceForTwoClicks) {
    ASSERT_TRUE(OpenMainMenu());
    EXPECT_TRUE(Brenk::AudioController::IsSoundPlaying("30003", Brenk::StreamGroup::MUSIC)) << "the menu music";
    // The menu raises a curtain of its own at the start. Waiting until it is up makes sure that
    // the lowering seen later comes from the click.
    ASSERT_TRUE(StepUntil([this] { return CurtainIn("Up"); }, 120)) << "the menu raised the curtain";
    auto* screen = PatientScreen();
    ASSERT_NE(screen, nullptr);
    // Counts how often the patient screen announces its opening; 1 at the end shows that the
    // second click added nothing.
    int opened = 0;
    screen->OnOpen.AddListener([&] { ++opened; });

    Engine::GameObject* play = Object("Canvas/StartScreen/PlayButton");
    ASSERT_NE(play, nullptr);
    ClickOn(*play);
    ClickOn(*play);  // still lowering: the curtain keeps one action
    EXPECT_NE(World().FindObject("Canvas/StartScreen"), nullptr) << "nothing changes before the curtain is down";
    EXPECT_TRUE(CurtainIn("Lowering"));
    // Stops at the first frame in which the start screen is gone, so the curtain's alpha below is
    // read at the moment of the swap. Stepping any further could find the curtain already rising.
    ASSERT_TRUE(StepUntil([this] { return World().FindObject("Canvas/StartScreen") == nullptr; }, 60));
    auto* cover = QuenbyKids::Molari::UI::Views::CurtainPanelView::Instance(World())->GetGameObject().GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(cover, nullptr);
    EXPECT_FLOAT_EQ(cover->Alpha(), 1.0f) << "swapped while the curtain covers";
    EXPECT_NE(World().FindObject("Canvas/SelectPatientScreen"), nullptr);
    ASSERT_TRUE(StepUntil([this] { return CurtainIn("Up"); }, 120)) << "and the curtain rises again";
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Count("pers_open"), 1);
}

// The way back has one more stage than the way in: click, parental gate, right answer, then the
// curtain with the swap behind it.
TEST_F(StartScreenTest, ThePatientChoicesBackButtonReturnsToTheStartScreenBehindTheCurtain) {
    ASSERT_TRUE(OpenMainMenu());
    ASSERT_NE(OpenPatientChoice(), nullptr);
    Engine::GameObject* back = Object("Canvas/SelectPatientScreen/Back");
    ASSERT_NE(back, nullptr);
    ClickOn(*back);
    // Like the settings button, it asks for the parental gate first.
    auto* gate = Object("Canvas/Popups/ParentalControlScreen");
    ASSERT_NE(gate, nullptr);
    auto* question = gate->GetComponent<QuenbyKids::Molari::UI::Views::ParentalControlScreenView>();
    ASSERT_NE(question, nullptr);
    // An answer of 0 means that no sum has been set yet, so the numbers can be compared only after
    // this wait.
    ASSERT_TRUE(StepUntil([&] { return question->Answer() != 0; }, 10)) << "the gate asks its sum";
    EXPECT_TRUE(World().FindObject("Canvas/SelectPatientScreen") != nullptr && !CurtainIn("Lowering")) << "nothing before the answer";
    // The button is found by its value, so the test does not depend on where the right answer
    // stands.
    for (auto* number : question->Numbers())
        if (number->Value() == question->Answer()) ClickOn(number->GetGameObject());
    EXPECT_NE(World().FindObject("Canvas/SelectPatientScreen"), nullptr) << "nothing changes before the curtain is down";
    // As on the way in, stepping ends at the frame of the swap so that the cover can be checked
    // there.
    ASSERT_TRUE(StepUntil([this] { return World().FindObject("Canvas/SelectPatientScreen") == nullptr; }, 60));
    auto* cover = QuenbyKids::Molari::UI::Views::CurtainPanelView::Instance(World())->GetGameObject().GetComponent<Engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(cover->Alpha(), 1.0f) << "swapped while the curtain covers";
    ASSERT_TRUE(StepUntil([this] { return CurtainIn("Up"); }, 120)) << "and the curtain rises again";
    // Leaves time for a wheel to appear; looking at once would prove nothing.
    harness.StepSeconds(1.5f);
    EXPECT_EQ(World().FindObject("Canvas/Popups/DailyBonus/WheelScreen"), nullptr) << "no wheel on the way back";
    // The start screen's buttons lead on again: play opens the patient choice once more.
    ASSERT_NE(Object("Canvas/StartScreen/AlbumButton"), nullptr);
    EXPECT_NE(OpenPatientChoice(), nullptr);
}

// The signal is dispatched directly, so only the menu's answer to it is tested and no box has to
// be opened.
TEST_F(StartScreenTest, AnOpenedGiftBoxPlaysTheMenusConfetti) {
    ASSERT_TRUE(OpenMainMenu());
    Engine::GameObject* object = Object("Canvas/Confetti");
    ASSERT_NE(object, nullptr);
    auto* confetti = object->GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(confetti, nullptr);
    // Shows that the effect is off beforehand, so its playing afterwards can only come from the
    // signal.
    EXPECT_FALSE(confetti->IsPlaying());
    Game()->Injection().Get<QuenbyKids::Molari::Core::NeedConfettiSignal>()->Dispatch();
    harness.Step();
    EXPECT_TRUE(confetti->IsPlaying());
    EXPECT_TRUE(Brenk::AudioController::IsSoundPlaying("33", Brenk::StreamGroup::FX));
}

// The position runs from 0 at the left end to 1 at the right, and each held frame moves it by
// 0.01: 30 frames to the right reach 0.3, then 10 to the left come back to 0.2.
TEST_F(StartScreenTest, HoldingAScrollButtonMovesTheListAHundredthEachFrame) {
    ASSERT_TRUE(OpenMainMenu());
    ASSERT_NE(OpenPatientChoice(), nullptr);
    auto* slider = PatientScreen()->Slider();
    ASSERT_NE(slider, nullptr);
    Engine::ScrollRect* scroll = slider->ScrollView();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f) << "the list starts at its left end";
    auto* right = Object("Canvas/SelectPatientScreen/Right")->GetComponent<QuenbyKids::Molari::UI::ScrollButton>();
    auto* left = Object("Canvas/SelectPatientScreen/Left")->GetComponent<QuenbyKids::Molari::UI::ScrollButton>();
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);

    right->OnPointerDown(Engine::PointerEventData{});
    harness.Step(30);
    right->OnPointerUp(Engine::PointerEventData{});
    // Five frames after the release: if the button still moved the list, the position would be
    // 0.35 and not 0.3.
    harness.Step(5);
    // Thirty small additions gather rounding errors, hence a tolerance instead of an exact
    // comparison.
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.3f, 1e-4f);
    left->OnPointerDown(Engine::PointerEventData{});
    harness.Step(10);
    // Leaving the button ends the hold just as a release does, with no release sent.
    left->OnPointerExit(Engine::PointerEventData{});
    harness.Step(5);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.2f, 1e-4f);

    // A new set of portraits scrolls back to the start.
    PatientScreen()->Init(Game()->Patients, {}, nullptr);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);
}

// One row of the colour table: the pointer events in the order they are sent, and the name of the
// colour that must be left at the end.
struct ColourCase {
    const char* what;
    std::vector<char> events;  // e enter, x exit, d down, u up
    const char* colour;        // "normal", "highlighted" or "pressed"
};

TEST_F(StartScreenTest, TheMenuButtonTakesItsButtonsColoursForHoverPressAndRelease) {
    ASSERT_TRUE(OpenMainMenu());
    Engine::GameObject* play = Object("Canvas/StartScreen/PlayButton");
    ASSERT_NE(play, nullptr);
    auto* colours = play->GetComponent<MainMenuButton>();
    auto* image = play->GetComponent<Engine::Image>();
    auto* button = play->GetComponent<Engine::Button>();
    ASSERT_NE(colours, nullptr);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(button, nullptr);
    // The three colours are made clearly different, since two equal ones would let a wrong state
    // pass unnoticed. The block is a copy and has to be set back on the button.
    Engine::ColorBlock block = button->Colors();
    block.normal = {1.0f, 1.0f, 1.0f, 1.0f};
    block.highlighted = {0.9f, 0.9f, 0.5f, 1.0f};
    block.pressed = {0.5f, 0.5f, 0.5f, 1.0f};
    button->SetColors(block);
    // Any name other than the two compared here gives the normal colour, so a misspelt name in the
    // table would quietly stand for normal.
    const auto colourOf = [&](const std::string& name) {
        return name == "pressed" ? block.pressed : name == "highlighted" ? block.highlighted : block.normal;
    };
    // A release depends on whether the pointer is still over the button: enter, down, up ends
    // highlighted, but with an exit before the up it ends normal. A press without an enter counts
    // as outside too.
    const ColourCase cases[] = {
        {"hovered", {'e'}, "highlighted"},
        {"pressed while hovered", {'e', 'd'}, "pressed"},
        {"released over it", {'e', 'd', 'u'}, "highlighted"},
        {"left after the hover", {'e', 'x'}, "normal"},
        {"down, left, up outside", {'e', 'd', 'x', 'u'}, "normal"},
        {"pressed without a hover, released", {'d', 'u'}, "normal"},
    };
    const Engine::PointerEventData data{};
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.what);
        colours->OnPointerExit(data);  // each case starts outside, in the normal colour
        // The events go to the component one after another without a frame between them, so the
        // colour has to follow at once.
        for (char e : c.events) {
            if (e == 'e') colours->OnPointerEnter(data);
            if (e == 'x') colours->OnPointerExit(data);
            if (e == 'd') colours->OnPointerDown(data);
            if (e == 'u') colours->OnPointerUp(data);
        }
        const Engine::Color want = colourOf(c.colour);
        EXPECT_EQ(image->GetColor(), want);
    }
}

// The road of one visit as a new player takes it, with clicks: the start screen's play button,
// a portrait, the belt's pictures, and the switch to the race.
TEST_F(StartScreenTest, FromTheStartScreenThroughThePatientChoiceAndTheBeltToTheRace) {
    // The stored mark decides whether the tutorial runs, and the check further down expects it to
    // be 1 again after the tutorial click.
    World().Prefs().DeleteKey("conv_tutorial");  // a new player: the belt's tutorial too
    ASSERT_TRUE(OpenMainMenu());
    ASSERT_TRUE(StepUntil([this] { return CurtainIn("Up"); }, 120));
    ClickOn(*Object("Canvas/StartScreen/PlayButton"));
    // Waits for the screen, its eight portraits and the raised curtain together, as the click on a
    // portrait needs all three.
    ASSERT_TRUE(StepUntil([this] { return PatientScreen() && PatientScreen()->Portraits().size() == 8 && CurtainIn("Up"); }, 300));

    auto* portrait = PatientScreen()->Portraits()[0];
    // Kept before the click, because the tools of this patient are compared with the belt later,
    // when the screen may be gone.
    const auto patient = portrait->Patient();
    ClickOn(portrait->GetGameObject());
    EXPECT_EQ(Game()->CurrentPatient.get(), patient.get());
    ASSERT_TRUE(StepUntil([this] { return World().FindObject("Canvas/Popups/ConvStep") != nullptr; }, 120));
    ASSERT_TRUE(StepUntil([this] { return Belt() && !Belt()->Items().empty() && CurtainIn("Up"); }, 300));
    auto* belt = Belt();
    // The belt has one slot for each tool of the patient, which fixes how many right pictures
    // there are to find.
    ASSERT_EQ(belt->CheckerItems().size(), patient->Tools().size());

    // The tutorial: the belt stops 4 s after the first needful picture and points at it.
    ASSERT_TRUE(StepUntil([&] {
        for (auto* item : belt->Items())
            if (item->IsTutorialShown()) return true;
        return false;
    }, 60 * 12));
    // Only the picture the tutorial points at is clicked. The loop ends right after the click, so
    // it does not walk on through a list the click may have changed.
    for (auto* item : belt->Items())
        if (item->IsTutorialShown()) {
            harness.Click(CentreOf(item->ItemImage()->GetGameObject()));
            break;
        }
    EXPECT_EQ(World().Prefs().GetInt("conv_tutorial", 0), 1);

    // The other pictures, clicked as they ride by.
    const std::size_t slots = belt->CheckerItems().size();
    // At most 3600 frames, one minute at 60 a second, so a picture that never comes ends in a
    // failed check and not in an endless loop.
    for (int frame = 0; frame < 60 * 60 && belt->CheckedItemIndexes().size() < slots; ++frame) {
        const auto& checked = belt->CheckedItemIndexes();
        // Passes over pictures with a negative index and those already ticked off, and waits until
        // a picture has come left of x = 1200. At most one is clicked per frame, and the step
        // below lets the belt take it in before the next look.
        for (auto* item : belt->Items())
            if (item->Index() >= 0 && std::find(checked.begin(), checked.end(), item->Index()) == checked.end() &&
                item->GetGameObject().GetTransform().Position().x < 1200.0f) {
                harness.Click(CentreOf(item->ItemImage()->GetGameObject()));
                break;
            }
        harness.Step();
    }
    ASSERT_EQ(belt->CheckedItemIndexes().size(), slots);
    // The tutorial's click counts as a right choice as well, so the total equals the number of
    // slots.
    EXPECT_EQ(Count("items_choose_right"), static_cast<int>(slots));
    // Filling the last slot leads on without another click. The test ends once the load has begun
    // with the right target and does not wait for the race itself.
    ASSERT_TRUE(StepUntil([] { return Brenk::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300));
    EXPECT_EQ(Brenk::SceneManagement::SceneLoaderBase::GetTargetSceneName(), "runner");
}

}  // namespace
