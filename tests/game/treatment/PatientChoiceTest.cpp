// The patient-choice screen in the shipped main menu: its opening (event, voice and the
// extra-gifts flag), the set of patients (made once, kept across visits, made anew on a
// game-day change), choosing a portrait (current patient, curtain, events, input block,
// the conveyor a second later) and the tutorial hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "game/shell/GameSignals.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IPatientModel.h"
#include "game/state/IPlayerSave.h"
#include "game/shell/SceneLoader.h"
#include "tests/game/treatment/VisitWorld.h"

namespace {

using Brenk::AudioController;
using Brenk::StreamGroup;
using QuenbyKids::Molari::Core::PatientModelPtr;
using QuenbyKids::Molari::UI::PatientPortraitView;
using VisitTesting::VisitWorld;

// The tests drive the real menu scene: open the menu, open the patient choice, then compare the
// game's patient set with the portraits on screen. The order matters, since the portraits exist
// only once the choice is open. They are destroyed and made anew by a scene change, a game-day
// change or Init, so portrait pointers have to be fetched again after any of these.
class PatientChoiceTest : public ::testing::Test, protected VisitWorld {
protected:
    // This body runs before the VisitWorld base is destroyed, so the world and its logs still
    // exist when they are dumped.
    ~PatientChoiceTest() override { DumpLogsOnFailure(); }

    // Reads the keys from the portraits, not from the game's set, so it gives the order seen on
    // screen. A portrait without a patient yields "?", which makes the comparison fail readably
    // instead of crashing.
    std::vector<std::string> PortraitKeys() {
        std::vector<std::string> keys;
        for (auto* portrait : PatientScreen()->Portraits()) keys.push_back(portrait->Patient() ? portrait->Patient()->AssetKey() : "?");
        return keys;
    }

    // Back from a visit: another scene, then the menu scene again, which shows the patient choice at once.
    // (A load of the scene that is already there would read as a bad connection to the loading screen.)
    void ReturnToMenu() {
        Brenk::SceneLoader::SwitchToScene(Brenk::Scenes::Consent);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(StepUntil([] {
            using Loader = Brenk::SceneManagement::SceneLoaderBase;
            return !Loader::IsLoadingLevel() && Loader::GetCurrentSceneName() == "Consent";
        }, 900));
        Brenk::SceneLoader::SwitchToScene(Brenk::Scenes::main_menu);
        // The scene's name alone is not enough: callers index the portraits and click them at
        // once, so this also waits for a filled screen and a raised curtain. The null check has to
        // stay ahead of the call to Portraits.
        ASSERT_TRUE(StepUntil([this] {
            return InMainMenu() && PatientScreen() != nullptr && !PatientScreen()->Portraits().empty() && CurtainIn("Up");
        }, 900));
    }
};

TEST_F(PatientChoiceTest, PlayShowsEightPortraitsInDisplayOrderWithTheirNamesAndBackgrounds) {
    ASSERT_TRUE(OpenMainMenu());
    EXPECT_NE(World().FindObject("Canvas/StartScreen"), nullptr);
    EXPECT_EQ(World().FindObject("Canvas/SelectPatientScreen"), nullptr) << "the run's first menu shows the start screen";
    auto* screen = OpenPatientChoice();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(World().FindObject("Canvas/StartScreen"), nullptr) << "swapped behind the curtain";
    EXPECT_EQ(PortraitKeys(), (std::vector<std::string>{"patient_config_bear", "patient_config_hare", "patient_config_wolf",
                                                          "patient_config_panda", "patient_config_pig", "patient_config_ladybear",
                                                          "patient_config_hedgehog", "patient_config_tiger"}));
    ASSERT_EQ(Game()->Patients.size(), 8u);
    auto portraits = screen->Portraits();
    for (std::size_t i = 0; i < portraits.size(); ++i) {
        // Addresses are compared, so a portrait holding an equal copy of the patient would fail.
        EXPECT_EQ(portraits[i]->Patient().get(), Game()->Patients[i].get());
        ASSERT_NE(portraits[i]->PatientName(), nullptr);
        EXPECT_EQ(portraits[i]->Portrait()->GetSprite(), Game()->Patients[i]->Sprite().asset);
        EXPECT_NE(portraits[i]->Background()->GetSprite(), nullptr) << "a card background from patients_pack";
    }
    EXPECT_EQ(portraits[0]->PatientName()->GetText(), "Bear");
    // The patient with the asset key patient_config_hare is shown as "Bunny": the caption comes
    // from the localized name key, not from the asset key.
    EXPECT_EQ(portraits[1]->PatientName()->GetText(), "Bunny");
    // Every patient's tools are the start-up configuration's own objects, so the belt finds them.
    auto tools = Game()->Injection().Get<QuenbyKids::Molari::Core::Config::IToolsConfigModel>();
    // The search compares pointers, so a tool that merely has the same name does not count as
    // found.
    for (const auto& patient : Game()->Patients)
        for (const auto& tool : patient->Tools())
            EXPECT_NE(std::find(tools->Tools().begin(), tools->Tools().end(), tool), tools->Tools().end()) << tool->Name();
}

TEST_F(PatientChoiceTest, OpeningLogsPersOpenAndPlaysTheVoiceUnlessExtraGiftsWereDue) {
    ASSERT_TRUE(OpenMainMenu());
    // Set before the screen opens, because the opening both reads and clears it. That is why the
    // second opening below, with the flag now false, plays the voice that this one leaves out.
    Game()->NeedToShowAdditionalGifts = true;
    auto* screen = OpenPatientChoice();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Count("pers_open"), 1);
    EXPECT_TRUE(Last("pers_open")->params.empty());
    EXPECT_FALSE(Game()->NeedToShowAdditionalGifts) << "cleared by the opening";
    EXPECT_FALSE(AudioController::IsSoundPlaying("2296", StreamGroup::VOICE));

    // The next opening (the screen shown again) greets the player.
    screen->Toggle(false);
    screen->Toggle(true);
    EXPECT_EQ(Count("pers_open"), 2);
    EXPECT_TRUE(AudioController::IsSoundPlaying("2296", StreamGroup::VOICE));
}

TEST_F(PatientChoiceTest, TheSetIsMadeOnceAndTheSameEightComeBackAfterAVisit) {
    ASSERT_TRUE(OpenMainMenu());
    ASSERT_NE(OpenPatientChoice(), nullptr);
    // The copied shared pointers keep these patients alive, so no later patient can be given one
    // of their addresses and pass for the same object.
    const std::vector<PatientModelPtr> first = Game()->Patients;
    const std::vector<std::string> order = PortraitKeys();
    ReturnToMenu();
    EXPECT_EQ(World().FindObject("Canvas/StartScreen"), nullptr) << "later menus open on the patient choice";
    ASSERT_EQ(Game()->Patients.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(Game()->Patients[i].get(), first[i].get()) << i;
    EXPECT_EQ(PortraitKeys(), order);
}

TEST_F(PatientChoiceTest, AGameDayChangeWhileRegisteredMakesANewSetAndRebuildsThePortraits) {
    ASSERT_TRUE(OpenMainMenu());
    ASSERT_NE(OpenPatientChoice(), nullptr);
    const std::vector<PatientModelPtr> before = Game()->Patients;
    // A checked reference, because the portrait is destroyed during the test and a raw pointer
    // could not tell that afterwards.
    const auto oldPortrait = PatientScreen()->Portraits().front()->SelfRef<PatientPortraitView>();
    // The patient set is replaced within this call, as the checks right below run before any
    // frame. The portraits are checked after one more step, when the old ones are gone.
    Saves()->SaveData()->IncreaseGameDay(nullptr);
    ASSERT_EQ(Game()->Patients.size(), 8u);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NE(Game()->Patients[i].get(), before[i].get()) << "a new patient " << i;
    harness.Step();
    EXPECT_FALSE(oldPortrait.Alive()) << "the old portraits are gone";
    auto portraits = PatientScreen()->Portraits();
    ASSERT_EQ(portraits.size(), 8u);
    EXPECT_EQ(portraits.front()->Patient().get(), Game()->Patients.front().get());
}

TEST_F(PatientChoiceTest, ChoosingMakesTheCurrentPatientLowersTheCurtainBlocksInputAndOpensTheConveyorASecondLater) {
    ASSERT_TRUE(OpenMainMenu());
    auto* screen = OpenPatientChoice();
    ASSERT_NE(screen, nullptr);
    PatientModelPtr announced;
    auto changes = Game()->Injection().Get<QuenbyKids::Molari::Core::PatientChangeSignal>();
    changes->AddListener([&](PatientModelPtr p) { announced = p; });
    // Real time: the game's clock at half speed changes none of the delays.
    World().SetTimeScale(0.5f);

    // Index 2 is the wolf in display order, the key that the events below are checked for.
    PatientPortraitView* wolf = screen->Portraits()[2];
    ClickOn(wolf->GetGameObject());
    EXPECT_EQ(Game()->CurrentPatient.get(), wolf->Patient().get());
    EXPECT_EQ(announced.get(), wolf->Patient().get());
    ASSERT_NE(Last("pers_choose"), nullptr);
    EXPECT_EQ(Last("pers_choose")->Pers(), "patient_config_wolf");
    // Several curtain states are accepted, since the check is that the curtain is closing or
    // closed, not which phase it has reached.
    EXPECT_TRUE(CurtainIn("Lowering") || CurtainIn("Down") || CurtainIn("Covered")) << "the curtain comes down";
    EXPECT_NE(World().FindObject("Canvas/UIBlockPanel"), nullptr) << "menu input is blocked";

    harness.StepSeconds(0.85f);  // the click's own two frames came before
    EXPECT_EQ(World().FindObject("Canvas/Popups/ConvStep"), nullptr) << "not before a second";
    // This brings the wait to about 1.1 s. At half speed the game's clock has then moved only
    // about 0.55 s, so a delay counted on that clock would not have opened the conveyor yet.
    harness.StepSeconds(0.25f);
    EXPECT_NE(World().FindObject("Canvas/Popups/ConvStep"), nullptr) << "the conveyor a second after the choice";
    EXPECT_EQ(World().FindObject("Canvas/UIBlockPanel"), nullptr) << "the block is over after a second";
    EXPECT_EQ(Count("patient_config_wolf_start"), 1);
}

// A patient without a sound key is chosen the same way, without "pers_choose".
class SilentPatient final : public QuenbyKids::Molari::Core::Models::IPatientModel {
public:
    // Shares ownership of the wrapped patient and forwards everything except the sound key. The
    // setters write through too, so a cooldown set here lands in the wrapped patient.
    explicit SilentPatient(PatientModelPtr inner) : inner_(std::move(inner)) {}
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return inner_->Sprite(); }
    const std::string& NameKey() const override { return inner_->NameKey(); }
    // The interface returns a reference, so the empty string has to be a member that lives as long
    // as the patient, not a temporary.
    const std::string& SoundKey() const override { return empty_; }
    TimeStamp::Date CooldownTime() const override { return inner_->CooldownTime(); }
    void SetCooldownTime(TimeStamp::Date end) override { inner_->SetCooldownTime(end); }
    std::span<const QuenbyKids::Molari::Core::Models::ToolConfigPtr> Tools() const override { return inner_->Tools(); }
    std::span<const QuenbyKids::Molari::Core::DiseaseConfigPtr> Diseases() const override { return inner_->Diseases(); }
    std::span<const QuenbyKids::Molari::StepTypes> Steps() const override { return inner_->Steps(); }
    const std::string& AssetKey() const override { return inner_->AssetKey(); }
    QuenbyKids::Molari::ContentType Type() const override { return inner_->Type(); }
    bool NeedToReboot() const override { return inner_->NeedToReboot(); }
    std::int32_t Order() const override { return inner_->Order(); }
    void SetCooldown(float minutes) override { inner_->SetCooldown(minutes); }
    void SetTools(std::vector<QuenbyKids::Molari::Core::Models::ToolConfigPtr> tools) override { inner_->SetTools(std::move(tools)); }

private:
    PatientModelPtr inner_;
    std::string empty_;
};

TEST_F(PatientChoiceTest, APatientWithoutASoundKeyIsChosenWithoutThePersChooseEvent) {
    ASSERT_TRUE(OpenMainMenu());
    ASSERT_NE(OpenPatientChoice(), nullptr);
    // The wrapper takes its own copy of the old pointer before the slot is overwritten, so the
    // original patient stays alive inside it.
    Game()->Patients[0] = std::make_shared<SilentPatient>(Game()->Patients[0]);
    // The portraits on screen still hold the original patient. The visit keeps the set and makes
    // the portraits anew from it, which brings the wrapper onto the screen.
    ReturnToMenu();
    PatientPortraitView* silent = PatientScreen()->Portraits()[0];
    ClickOn(silent->GetGameObject());
    EXPECT_EQ(Game()->CurrentPatient.get(), silent->Patient().get());
    EXPECT_EQ(Count("pers_choose"), 0);
    // The missing event must not stop the rest of the choice: the conveyor still opens after its
    // usual second.
    harness.StepSeconds(1.1f);
    EXPECT_NE(World().FindObject("Canvas/Popups/ConvStep"), nullptr);
}

TEST_F(PatientChoiceTest, ASecondTapWithinASecondMeetsTheBlockAndTheFirstChoiceStands) {
    ASSERT_TRUE(OpenMainMenu());
    auto* screen = OpenPatientChoice();
    ASSERT_NE(screen, nullptr);
    PatientPortraitView* first = screen->Portraits()[0];
    PatientPortraitView* second = screen->Portraits()[1];
    ClickOn(first->GetGameObject());
    harness.StepSeconds(0.3f);
    // Sent with ClickOn, not by calling OnClick on the portrait, so that the input block has a
    // chance to catch the tap.
    ClickOn(second->GetGameObject());
    EXPECT_EQ(Game()->CurrentPatient.get(), first->Patient().get());
    // Long enough for both outcomes: a second choice taken 0.3 s after the first would have opened
    // its conveyor at about 1.3 s, well inside this wait.
    harness.StepSeconds(2.0f);
    EXPECT_EQ(Count("pers_choose"), 1);
    EXPECT_EQ(Count(first->Patient()->AssetKey() + "_start"), 1) << "the conveyor opened once";
    EXPECT_EQ(Count(second->Patient()->AssetKey() + "_start"), 0);
}

// One row of the hand test: a queued random value, the number of portraits and the place where the
// hand is expected. The index is signed so that -1, which equals no portrait's index, means that
// none may show it.
struct HandCase {
    const char* what;
    float draw;            // the random value behind the tutorial index
    std::size_t patients;  // how many portraits the screen shows
    int handAt;            // the portrait that carries the hand, -1 for none
};

TEST_F(PatientChoiceTest, TheTutorialHandComesAfterFiveSecondsOfRealTimeOnPortraitZeroOrThree) {
    const HandCase cases[] = {
        {"index 0", 0.2f, 8, 0},
        {"index 3", 0.7f, 8, 3},
        {"index 3 with three patients: no hand", 0.7f, 3, -1},
    };
    ASSERT_TRUE(OpenMainMenu());
    ASSERT_NE(OpenPatientChoice(), nullptr);
    auto config = Game()->Injection().Get<QuenbyKids::Molari::Core::Config::IMolariGameConfig>();
    // Init gets a span over this vector, so the vector has to outlive the call. It also keeps the
    // full set at hand for the case that shows just three.
    const std::vector<PatientModelPtr> all = Game()->Patients;
    // At quarter speed the 5.2 s waited per case are 1.3 s on the game's clock, so a hand that
    // appears by then was timed in real time.
    World().SetTimeScale(0.25f);
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Queued before Init, so the rebuilt portraits meet this case's draw: 0.2 gives index 0
        // and 0.7 gives index 3. With three portraits the last index is 2, so index 3 matches none
        // of them.
        random->queued = {c.draw};
        // The portraits made anew, as after a visit or a game-day change.
        PatientScreen()->Init(std::span(all).first(c.patients), config->PatientChooseBackgrounds(), Saves());
        auto portraits = PatientScreen()->Portraits();
        ASSERT_EQ(portraits.size(), c.patients);
        harness.StepSeconds(4.8f);
        for (auto* p : portraits) EXPECT_FALSE(p->IsTutorialHandShown()) << "not before five seconds";
        // The two waits, 4.8 s and then 5.2 s in total, close in on the five-second mark from both
        // sides.
        harness.StepSeconds(0.4f);
        for (std::size_t i = 0; i < portraits.size(); ++i)
            EXPECT_EQ(portraits[i]->IsTutorialHandShown(), static_cast<int>(i) == c.handAt) << i;
    }
}

TEST_F(PatientChoiceTest, TappingTheHandPortraitBringsTheHandBackTenSecondsLaterAnotherHidesItForGood) {
    ASSERT_TRUE(OpenMainMenu());
    // A draw of 0 puts the hand on portrait 0. It has to be queued before the screen opens and
    // makes its portraits.
    random->queued = {0.0f};
    auto* screen = OpenPatientChoice();
    ASSERT_NE(screen, nullptr);
    harness.StepSeconds(5.2f);
    PatientPortraitView* tutorial = screen->Portraits()[0];
    ASSERT_TRUE(tutorial->IsTutorialHandShown());

    // Called directly, so nothing lying over the portraits after a choice can take the tap.
    tutorial->OnClick();
    EXPECT_FALSE(tutorial->IsTutorialHandShown());
    harness.StepSeconds(9.8f);
    EXPECT_FALSE(tutorial->IsTutorialHandShown());
    // Now 10.2 s after the tap. The count starts at the tap, not at the hand's first appearance.
    harness.StepSeconds(0.4f);
    EXPECT_TRUE(tutorial->IsTutorialHandShown()) << "back ten seconds after the tap";

    screen->Portraits()[1]->OnClick();
    EXPECT_FALSE(tutorial->IsTutorialHandShown());
    // Hidden is not enough, as a return could still be scheduled. This asks the class as a whole,
    // and the 11 s below outlast the ten seconds that a return would take.
    EXPECT_FALSE(PatientPortraitView::HasPendingTutorialHand());
    harness.StepSeconds(11.0f);
    EXPECT_FALSE(tutorial->IsTutorialHandShown()) << "another portrait's tap hides it for good";
}

}  // namespace

namespace {

// A newly loaded language names every portrait again, left to right for a language that is not Arabic.
TEST_F(PatientChoiceTest, ALanguageSwitchNamesEveryPortraitAgain) {
    ASSERT_TRUE(OpenMainMenu());
    auto* screen = OpenPatientChoice();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Portraits()[0]->PatientName()->GetText(), "Bear");
    Languages::SetLanguage(Brenk::Language::Russian);
    // The switch takes effect once the new texts are loaded, so the test waits for the loaded
    // language, not the requested one. One more frame passes before the names are read.
    ASSERT_TRUE(StepUntil([] { return Brenk::LocalizationManager::loaded_text_lang() == Brenk::Language::Russian; }, 300));
    harness.Step();
    auto portraits = screen->Portraits();
    EXPECT_EQ(portraits[0]->PatientName()->GetText(), "Мишка");
    for (auto* portrait : portraits) {
        // The expected text is looked up under each patient's own key, so a portrait that kept its
        // old name or took another patient's would fail.
        EXPECT_EQ(portrait->PatientName()->GetText(), Brenk::LocalizationManager::GetString(portrait->Patient()->NameKey()));
        EXPECT_FALSE(portrait->PatientName()->RightToLeft());
    }
}

}  // namespace
