// The race scene started as `molari --scene runner` starts it, on the shipped records,
// road and controls: the vehicle choice, the count-in, the lane tutorial, pits closed by
// their plates, gifts collected by steering with the lane buttons, the finish with the
// gifts turned into saved toy puzzle parts and revealed one by one, and the way on to the
// treatment scene; what the race refuses to run returns to the menu.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/TemplateObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioController.h"
#include "framework/bundles/BundlesManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/menus/rewards/ShowGiftPanel.h"
#include "game/runner/RunnerComponents.h"
#include "game/runner/RunnerContextView.h"
#include "game/runner/model/IObstacleProbe.h"
#include "game/runner/model/IRunnerAudio.h"
#include "game/runner/model/RunnerModel.h"
#include "game/runner/ui/VehicleButton.h"
#include "game/runner/ui/VehicleSlider.h"
#include "game/runner/views/GiftView.h"
#include "game/runner/views/RoadView.h"
#include "game/runner/views/RunnerMediator.h"
#include "game/runner/views/RunnerView.h"
#include "game/runner/ui/PlateButton.h"
#include "game/runner/ui/PlatesPanel.h"
#include "game/runner/views/UIButtonView.h"
#include "game/runner/views/VehicleView.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/GoHomeView.h"
#include "game/shell/MainGameContext.h"
#include "game/state/SeededRandomSource.h"
#include "game/state/IGiftGenerator.h"
#include "game/state/IItemDatabaseModel.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "tests/game/runner/TestPatient.h"
#include "tests/game/runner/RaceDriver.h"
#include "tests/game/shell/GameStartWorld.h"

namespace {

using Loader = Brenk::SceneManagement::SceneLoaderBase;
using QuenbyKids::Runner::Views::ButtonAction;
using QuenbyKids::Runner::UI::PlateButton;
using QuenbyKids::Runner::UI::PlatesPanel;
using QuenbyKids::Runner::Views::RunnerMediator;
using QuenbyKids::Runner::Views::RunnerView;
using QuenbyKids::Runner::Views::UIButtonView;
using namespace RunnerFlow;

// A file that cannot be opened gives an empty text, not an error.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The order of the bases matters: GameStartWorld builds the harness, and RaceDriver is then given
// that harness's world.
class RunnerFlowTest : public ::testing::Test, protected GameStartWorld, protected RunnerTests::RaceDriver {
protected:
    using Edit = void (*)(const Engine::Paths& paths);
    // A test may pass a function that alters the content files on disk. Being a plain function
    // pointer, it cannot capture anything. Null leaves the shipped content as it is.
    explicit RunnerFlowTest(Edit breakIt = nullptr)
        : GameStartWorld(
              [](Engine::ComponentRegistry& registry) {
                  Engine::RegisterPhysicsComponents(registry);
                  QuenbyKids::Runner::RegisterRunnerComponents(registry);
              },
              [breakIt](const Engine::Paths& paths) {
                  if (breakIt != nullptr) breakIt(paths);
              }),
          RaceDriver(harness.GetWorld()) {
        QuenbyKids::Runner::RegisterRunnerRecords(records);
        // The signal is static and shared by the whole process, so the token is kept for
        // disconnecting. Only the asked action is recorded, and Race answers it by pressing that
        // lane button.
        hintToken = UIButtonView::DoShowTutorial.Connect([this](const std::function<void()>&, ButtonAction action) {
            hints.push_back(action);
        });
    }
    ~RunnerFlowTest() override {
        // The handler holds this fixture, so it must go before the fixture does. The two flags
        // below are static as well and would otherwise carry a tutorial or a pause into the next
        // test.
        UIButtonView::DoShowTutorial.Disconnect(hintToken);
        UIButtonView::isActiveTutorial = false;
        QuenbyKids::Runner::Models::RunnerModel::isPause = false;
        if (HasFailure())
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
    }

    Engine::World& World() { return harness.GetWorld(); }
    // Null when no Runner exists yet or its context is of another type, so it is for use after
    // Boot has succeeded.
    QuenbyKids::Molari::Core::MainGameContext* Game() {
        auto* runner = World().FindObjectOfType<QuenbyKids::Molari::Core::Runner>();
        return runner ? dynamic_cast<QuenbyKids::Molari::Core::MainGameContext*>(runner->GetMainContext()) : nullptr;
    }
    // An object under the race canvas, by its path from there.
    Engine::GameObject* Canvas(std::string_view path) {
        auto* context = World().FindObjectOfType<QuenbyKids::Runner::RunnerContextView>(true);
        Engine::GameObject* canvas = context != nullptr ? context->GetGameObject().Find("Canvas") : nullptr;
        Engine::GameObject* found = canvas != nullptr ? canvas->Find(path) : nullptr;
        // A missing path is a non-fatal failure and null is still returned, so a caller that goes
        // on to use the object needs its own assert.
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    RunnerView* View() { return World().FindObjectOfType<RunnerView>(true); }
    QuenbyKids::Runner::Views::RunnerMediator* Mediator() {
        return World().FindObjectOfType<QuenbyKids::Runner::Views::RunnerMediator>(true);
    }
    // The true makes the search include inactive objects: the gift panel, for one, is looked up
    // while it is still hidden.
    template <class T>
    T* Find() {
        return World().FindObjectOfType<T>(true);
    }
    std::shared_ptr<QuenbyKids::Molari::Saving::IPlayerSave> Save() {
        return Game()->Injection().Get<QuenbyKids::Molari::Saving::ISaveManager>()->SaveData();
    }
    // Adds up the puzzle parts of all saved toys. The tests compare the count before and after, so
    // parts already in the save do not matter.
    int SavedParts() {
        int parts = 0;
        for (const auto& toy : Save()->ToySaves()) parts += static_cast<int>(toy.PuzzleElements.size());
        return parts;
    }
    bool Boot() {
        if (!World().Boot("runner")) return false;
        // The patient is set after the scene has started but before the race is left, since the
        // treatment's bundle is named after this key: patients_patient_config_bear.
        Game()->CurrentPatient = std::make_shared<TestPatient>("patient_config_bear");
        return true;
    }
    // Steps until the slider offers its buttons (the vehicle list is in). The race then draws its
    // road from a fixed seed, so every run meets the same pits and gifts.
    bool StepUntilChoice(int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            // Looked up anew each frame, because the slider and the mediator may appear only once
            // the scene has loaded further.
            auto* slider = Find<QuenbyKids::Runner::UI::VehicleSlider>();
            // An existing slider is not enough, it has no buttons until the vehicle list is in.
            // The result is that of the seeding, so a failed seeding also reads as no choice.
            if (slider != nullptr && !slider->Buttons().empty() && Mediator() != nullptr) return SeedTheRoad();
            harness.Step();
        }
        return false;
    }
    bool Leaving(const std::string& scene) { return Loader::GetTargetSceneName() == scene; }
    // Finds the first plate that does or does not carry the figure the panel asks for. With STAR
    // asked, Plate(false) gives the first plate that is not a star. Null when there is no such
    // plate.
    PlateButton* Plate(bool right) {
        auto* panel = Find<PlatesPanel>();
        std::vector<PlateButton*> plates;
        World().FindObjectsOfType(plates);
        for (auto* plate : plates)
            if ((plate->PitType() == panel->CorrectPlate()) == right) return plate;
        return nullptr;
    }
    // Plays the race to its end: answers hints and pits, steers to `lane` (or to gifts when -1).
    bool Race(int lane, int frames = 60 * 120) {
        // The pit panel is looked up once for the whole race. Its active state then tells whether
        // a pit is waiting.
        auto* plates = Find<PlatesPanel>();
        int cooldown = 0;
        // The default is 7200 frames, two minutes at 60 frames a second. Running out of them gives
        // false, which the callers assert on.
        for (int i = 0; i < frames; ++i) {
            // Either target ends the race, so a caller that cares which one it was checks Leaving
            // itself.
            if (Leaving("test") || Leaving("main_menu")) return true;
            // While a lane hint is active the most recently asked button is pressed, as the race
            // waits for that very action.
            if (UIButtonView::isActiveTutorial && !hints.empty()) PressLane(hints.back());
            if (plates != nullptr && plates->GetGameObject().ActiveSelf()) {
                // Counts a pit once, because the right plate pressed below hides the panel in the
                // same pass.
                ++pitsMet;
                if (pitsMet == 1) {
                    // A wrong plate first: the pit stays open and the panel stays.
                    Plate(false)->Click();
                    harness.Step();
                    EXPECT_TRUE(plates->GetGameObject().ActiveSelf());
                }
                Plate(true)->Click();
            }
            // Steering for gifts falls back to lane 1, the middle of the three, when no gift lies
            // ahead.
            const int want = lane >= 0 ? lane : (GiftLaneAhead() >= 0 ? GiftLaneAhead() : 1);
            const int now = Lane();
            // A negative lane sends no press. The counter starts at 0, so the first press can come
            // at once.
            if (--cooldown <= 0 && now >= 0 && want != now) {
                PressLane(want > now ? ButtonAction::Up : ButtonAction::Down);
                // Half a second between presses lets a lane change show in Lane() before the next
                // is decided. Going from lane 0 to lane 2 takes two presses, 30 frames apart.
                cooldown = 30;
            }
            harness.Step();
        }
        return false;
    }
    void Choose(std::size_t index) {
        auto buttons = Find<QuenbyKids::Runner::UI::VehicleSlider>()->Buttons();
        // A fatal assert in a helper leaves only the helper, so the test goes on without a race
        // and fails further down.
        ASSERT_GT(buttons.size(), index);
        buttons[index]->Press();
    }

    std::vector<ButtonAction> hints;
    Engine::ConnectionToken hintToken = 0;
    // Lets Race press a wrong plate at the first pit only.
    int pitsMet = 0;
};

TEST_F(RunnerFlowTest, AWholeRaceFromTheVehicleChoiceToTheTreatmentWithItsGiftsRevealed) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(StepUntilChoice());
    const int partsBefore = SavedParts();
    auto* panel = Find<QuenbyKids::Molari::UI::Views::ShowGiftPanel>();
    ASSERT_NE(panel, nullptr);
    int reveals = 0;
    // The listener holds a reference to the local counter, so the counter has to live as long as
    // the panel can still open gifts.
    panel->OnGiftOpened.AddListener([&] { ++reveals; });
    // The tutorial is not yet done at this point, which is why hints are expected later and the
    // stored value must turn to 1.
    EXPECT_EQ(World().Prefs().GetInt(RunnerView::TUTORIAL_KEY, 0), 0);

    // The second vehicle is the ambulance, whose timestamp is checked at the end.
    Choose(1);
    harness.StepSeconds(0.5f);
    ASSERT_NE(Canvas("UIBlockPanel"), nullptr);
    EXPECT_TRUE(Canvas("UIBlockPanel")->ActiveSelf()) << "input waits while the button sparkles";
    // 2.2 s after the press in total: the sparkle is over, the input block is lifted and the
    // slider has made way for the count-in.
    harness.StepSeconds(1.7f);
    EXPECT_FALSE(Canvas("UIBlockPanel")->ActiveSelf());
    EXPECT_FALSE(Canvas("VehicleSlider")->ActiveSelf());
    EXPECT_TRUE(Canvas("StartRacePanel")->ActiveSelf()) << "the count-in started";
    EXPECT_EQ(Find<QuenbyKids::Runner::Views::VehicleView>(), nullptr) << "no race before the count-in ends";

    // Collected gifts fly to the counter on the screen, in the road's units.
    const Engine::Vec2 target = View()->GiftCollectEndPoint();
    // The bounds are loose on purpose. They place the counter to the upper right without tying the
    // test to its exact spot.
    EXPECT_GT(target.x, 5.0f);
    EXPECT_LT(target.x, 8.9f);
    EXPECT_GT(target.y, 2.5f);
    EXPECT_LT(target.y, 5.0f);

    ASSERT_TRUE(Race(-1)) << "the race ends";
    EXPECT_TRUE(Leaving("test"));
    EXPECT_TRUE(harness.Logs().Contains("Runner finished completely"));
    // Each direction is taught once, up before down.
    EXPECT_EQ(hints, (std::vector<ButtonAction>{ButtonAction::Up, ButtonAction::Down}));
    EXPECT_EQ(World().Prefs().GetInt(RunnerView::TUTORIAL_KEY, 0), 1);
    EXPECT_FALSE(QuenbyKids::Runner::Models::RunnerModel::isPause);
    EXPECT_GE(pitsMet, 1) << "at least one pit was met and closed";
    EXPECT_FALSE(Canvas("PlatesPanel")->ActiveSelf());

    // The scene switch has only been asked for, so the mediator and the canvas can still be read
    // here.
    const int collected = Mediator()->GiftCount();
    ASSERT_GE(collected, 1) << "steering collects gifts";
    const std::string counter = Canvas("GiftCounter/Count")->GetComponent<Engine::Text>()->GetText();
    EXPECT_EQ(counter, "x" + std::to_string(collected));
    EXPECT_GE(reveals, 1);
    // Fewer reveals than gifts are allowed, because the generator may return fewer items than it
    // is asked for.
    EXPECT_LE(reveals, collected);
    EXPECT_EQ(SavedParts() - partsBefore, reveals) << "each revealed part is saved";
    EXPECT_GT(Save()->GetVehicleTimestamp("vehicle_config_ambulance"), 0.0);
}

TEST_F(RunnerFlowTest, WithoutGiftsConfettiPlaysAndTheRaceIsLeftTwoSecondsLater) {
    // Stored before Boot, so the race already finds the tutorial done when it looks.
    World().Prefs().SetInt(RunnerView::TUTORIAL_KEY, 1);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(StepUntilChoice());
    const int partsBefore = SavedParts();
    Choose(0);
    // Long enough for both the sparkle after the choice and the count-in, so the race is running
    // afterwards.
    harness.StepSeconds(4.5f);
    // Lane 0 meets neither gifts nor pits.
    ASSERT_TRUE(Race(0));
    EXPECT_TRUE(Leaving("test"));
    EXPECT_TRUE(hints.empty()) << "no tutorial after it was done";
    EXPECT_EQ(Mediator()->GiftCount(), 0);
    EXPECT_EQ(SavedParts(), partsBefore);
    // The panel exists but was not opened, since there was nothing to reveal.
    EXPECT_FALSE(Find<QuenbyKids::Molari::UI::Views::ShowGiftPanel>()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(harness.Logs().Contains("Runner finished completely"));
}

TEST_F(RunnerFlowTest, QDuringTheChoiceLeavesForTheTreatmentWithoutARace) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(StepUntilChoice());
    const int partsBefore = SavedParts();
    harness.StepSeconds(1.0f);  // the curtain is up
    harness.PressKey(Engine::Key::Q);
    // The race counts as finished on the key press itself, while the scene switch takes further
    // frames.
    EXPECT_TRUE(harness.Logs().Contains("Runner finished completely"));
    // The switch comes once the curtain is down.
    for (int i = 0; i < 600 && !Leaving("test"); ++i) harness.Step();
    EXPECT_TRUE(Leaving("test"));
    EXPECT_EQ(Find<QuenbyKids::Runner::Views::VehicleView>(), nullptr);
    // The finish sound must not appear in the log, because no race was run.
    EXPECT_FALSE(harness.Logs().Contains("race_finish"));
    EXPECT_EQ(SavedParts(), partsBefore);
    auto* bundle = Brenk::AssetBundles::BundlesManager::GetBundle("patients_patient_config_bear");
    ASSERT_NE(bundle, nullptr);
    // Being known to the manager does not mean being loaded, so the bundle gets up to 600 more
    // frames to finish.
    for (int i = 0; i < 600 && !bundle->isLoaded(); ++i) harness.Step();
    EXPECT_TRUE(bundle->isLoaded()) << "the patient's bundle comes with the switch";
}

// Hands out the first `count` puzzle items of the game's item list, whatever was asked.
class TwoItems final : public QuenbyKids::Molari::Core::Services::IGiftGenerator {
public:
    // Takes the game's own item database, so the parts it returns are real ones that the save can
    // hold.
    TwoItems(std::shared_ptr<QuenbyKids::Molari::Core::Models::IItemDatabaseModel> items, int count)
        : items_(std::move(items)), count_(count) {}
    std::vector<QuenbyKids::Molari::Core::Models::CustomizationItemPtr> Generate(
        std::int32_t asked, const QuenbyKids::Molari::Core::Models::ILastWonItemModel*) override {
        // The parameter hides the member of the same name. The number is kept so the test can see
        // how many items the race wanted.
        this->asked = asked;
        std::vector<QuenbyKids::Molari::Core::Models::CustomizationItemPtr> out;
        // Only puzzle items count, taken in the list's order. A list shorter than count_ gives
        // fewer.
        for (const auto& item : items_->GetItemsForSlot(QuenbyKids::Molari::CustomizationSlot::PUZZLE))
            if (static_cast<int>(out.size()) < count_) out.push_back(item);
        return out;
    }
    int asked = 0;

private:
    std::shared_ptr<QuenbyKids::Molari::Core::Models::IItemDatabaseModel> items_;
    int count_;
};

TEST_F(RunnerFlowTest, ThreeGiftsTheGeneratorGivesTwoTwoRevealsAndTheRaceIsLeftThreeSecondsAfterTheSecond) {
    World().Prefs().SetInt(RunnerView::TUTORIAL_KEY, 1);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(StepUntilChoice());
    // Waits for the game's configuration to be bound before its services are read and one of them
    // is replaced below.
    for (int i = 0; i < 120 && !Game()->Injection().HasBinding<QuenbyKids::Molari::Core::Config::IMolariGameConfig>(); ++i)
        harness.Step();
    auto& game = Game()->Injection();
    auto generator = std::make_shared<TwoItems>(game.Get<QuenbyKids::Molari::Core::Models::IItemDatabaseModel>(), 2);
    // Replaced before the race finishes, which is when items are asked for. The test keeps its own
    // pointer to the same object and reads asked from it.
    game.Bind<QuenbyKids::Molari::Core::Services::IGiftGenerator>().ToValue(
        std::shared_ptr<QuenbyKids::Molari::Core::Services::IGiftGenerator>(generator));
    const int partsBefore = SavedParts();
    auto* panel = Find<QuenbyKids::Molari::UI::Views::ShowGiftPanel>();
    // Game times of the openings, so the waits between them can be measured and not just counted.
    std::vector<double> opened;
    panel->OnGiftOpened.AddListener([&] { opened.push_back(World().GetTime().time); });

    Choose(0);
    harness.StepSeconds(4.5f);
    RunnerFlow::CollectedGift gift;
    // The gifts are handed straight to the mediator, so the number does not depend on steering or
    // on the road.
    for (int i = 0; i < 3; ++i) Mediator()->CollectGift(gift);
    Mediator()->Finish();
    EXPECT_EQ(generator->asked, 3);
    // Checked before a single frame has passed: the parts are saved at the finish itself, not when
    // they are revealed.
    EXPECT_EQ(SavedParts() - partsBefore, 2);
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());

    double left = 0.0;
    // Stops at the first frame whose log holds the finish line, or after 20 s, in which case left
    // is still 0 and the assert below fails.
    for (int i = 0; i < 60 * 20 && left == 0.0; ++i) {
        harness.Step();
        if (harness.Logs().Contains("Runner finished completely")) left = World().GetTime().time;
    }
    // Fatal, because both openings are indexed in the checks that follow.
    ASSERT_EQ(opened.size(), 2u) << "one reveal per generated item";
    ASSERT_GT(left, 0.0);
    // The tolerance of 0.1 s is about six frames, since the end is only noticed frame by frame.
    EXPECT_NEAR(left - opened[1], 3.0, 0.1) << "the race is left 3 s after the second opening";
    EXPECT_GT(opened[1] - opened[0], 3.0) << "the second reveal waits 3 s after the first opening";
}

TEST_F(RunnerFlowTest, APitShowsThePlatesAndTheRightPlateIsPraisedThenNamedAndAWrongOneIsNot) {
    World().Prefs().SetInt(RunnerView::TUTORIAL_KEY, 1);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(StepUntilChoice());
    Choose(0);
    harness.StepSeconds(4.5f);
    using Brenk::AudioController;
    using Brenk::StreamGroup;
    RunnerFlow::StandingPit pit;
    // The pit is reported directly to the mediator, so the test needs no vehicle to reach one and
    // knows the figure in advance.
    Mediator()->OnFacedWithPit(pit);
    EXPECT_TRUE(Canvas("PlatesPanel")->ActiveSelf());
    EXPECT_EQ(Find<PlatesPanel>()->CorrectPlate(), QuenbyKids::Runner::Views::RunnerPitType::STAR);
    EXPECT_TRUE(AudioController::IsSoundPlaying("2356", StreamGroup::VOICE));

    Plate(false)->Click();
    EXPECT_TRUE(AudioController::IsSoundPlaying("731", StreamGroup::VOICE));
    // The pit's own prompt was still playing, and the answer to a wrong plate cuts it off.
    EXPECT_FALSE(AudioController::IsSoundPlaying("2356", StreamGroup::VOICE)) << "the voice group is stopped first";
    EXPECT_EQ(pit.closes, 0);

    Plate(true)->Click();
    // The pit is closed in the same call as the click, with no frame stepped.
    EXPECT_EQ(pit.closes, 1);
    EXPECT_FALSE(Canvas("PlatesPanel")->ActiveSelf());
    EXPECT_TRUE(AudioController::IsSoundPlaying("2370", StreamGroup::VOICE));
    EXPECT_FALSE(AudioController::IsSoundPlaying("2377", StreamGroup::VOICE)) << "the figure waits for the praise";
    // One second is enough for the praise to end and the next voice to follow.
    harness.StepSeconds(1.0f);
    EXPECT_TRUE(AudioController::IsSoundPlaying("2377", StreamGroup::VOICE)) << "then the star is named";
    EXPECT_EQ(RunnerMediator::FigureVoice("Rombe"), "2379");
    EXPECT_EQ(RunnerMediator::FigureVoice(""), "");
}

TEST_F(RunnerFlowTest, GoingHomeDuringTheRaceStopsTheVoicesAndTheEngine) {
    World().Prefs().SetInt(RunnerView::TUTORIAL_KEY, 1);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(StepUntilChoice());
    Choose(1);
    harness.StepSeconds(4.5f);
    ASSERT_NE(Find<QuenbyKids::Runner::Views::VehicleView>(), nullptr) << "racing";
    // The test starts both sounds itself, so the result does not hang on what the race happens to
    // play at that moment.
    Brenk::AudioController::PlaySound("2356", Brenk::StreamGroup::VOICE, 1.0f, true);
    Brenk::AudioController::PlaySound("603", Brenk::StreamGroup::FX, 1.0f, true);
    // Without this check, the later one that the sound is silent could pass on a sound that was
    // never playing.
    ASSERT_TRUE(Brenk::AudioController::IsSoundPlaying("603", Brenk::StreamGroup::FX));
    Canvas("BackButton")->GetComponent<Engine::Button>()->Press();
    harness.Step();
    auto* popup = Find<QuenbyKids::Molari::UI::Views::GoHomeView>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->GetGameObject().ActiveSelf());
    // The sounds stop within this call, before any frame is stepped. The scene switch follows only
    // after some frames.
    popup->OnConfirmClick();
    EXPECT_FALSE(Brenk::AudioController::IsSoundPlaying("2356", Brenk::StreamGroup::VOICE));
    EXPECT_FALSE(Brenk::AudioController::IsSoundPlaying("603", Brenk::StreamGroup::FX));
    for (int i = 0; i < 300 && !Leaving("main_menu"); ++i) harness.Step();
    EXPECT_TRUE(Leaving("main_menu"));
}

// One way to spoil the content before the start. The name becomes part of the test's name, so it
// must be unique and use only letters, digits and underscores. The log is a piece of the message
// that has to give the reason.
struct Refusal {
    const char* name;
    void (*breakIt)(const Engine::Paths& paths);
    const char* log;
};

class RunnerRefusalTest : public RunnerFlowTest, public ::testing::WithParamInterface<Refusal> {
protected:
    // The parameter is already set when the fixture is constructed, so the content can be altered
    // before Boot.
    RunnerRefusalTest() : RunnerFlowTest(GetParam().breakIt) {}
};

TEST_P(RunnerRefusalTest, ARaceThatCannotRunReturnsToTheMainMenu) {
    const Refusal& c = GetParam();
    ASSERT_TRUE(Boot());
    // 720 frames are 12 s, more than the 10 s after which the race gives up on a vehicle list that
    // does not arrive.
    for (int i = 0; i < 60 * 12 && !Leaving("main_menu"); ++i) harness.Step();
    EXPECT_TRUE(Leaving("main_menu"));
    // The reason is checked along with the return, so a case cannot pass because the race was
    // refused for something else.
    EXPECT_TRUE(harness.Logs().Contains(c.log));
    EXPECT_TRUE(harness.Logs().Contains("back to the main menu"));
    EXPECT_EQ(Find<QuenbyKids::Runner::Views::VehicleView>(), nullptr);
}

// Copies of the first plate button, `more` of them, on the shipped plates panel.
void AddPlates(const Engine::Paths& paths, int more) {
    // The panel is read from the harness's resources and written back to the same place.
    const auto path = paths.resources / "Screens" / "Runner" / "PlatesPanel.template.json";
    nlohmann::json panel = Engine::ParseContentJson(Read(path), path.string());
    auto& children = panel["children"];
    // A copy and not a reference, because push_back may move the array's storage and leave a
    // reference to its first element dangling.
    const nlohmann::json plate = children.at(0);
    for (int i = 0; i < more; ++i) {
        nlohmann::json copy = plate;
        // Gives each copy a name of its own among the panel's children.
        copy["name"] = "Extra" + std::to_string(i);
        children.push_back(copy);
    }
    std::ofstream(path) << panel.dump();
}

// The list is a JSON array given as text and pasted in unchanged. The record file is written
// whole, so nothing of an earlier one remains.
void WriteVehicles(const Engine::Paths& paths, const char* list) {
    std::ofstream(paths.resources / "vehicles.record.json")
        << std::string(R"({"record": "RunnerVehiclesConfig", "fields": {"Vehicles": )") + list + "}}";
}

// Each case breaks one thing. Five extra plates on the three shipped ones make eight, one above
// the limit of seven. The unknown vehicle stands beside a valid one, so the list is long enough
// and only the lookup fails. Removing the bundle file keeps the records from ever arriving, which
// runs into the time limit.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RunnerRefusalTest,
    ::testing::Values(
        Refusal{"one_vehicle", [](const Engine::Paths& p) { WriteVehicles(p, R"([{"VehicleKey": "vehicle_config_car"}])"); },
                "fewer than two vehicles"},
        Refusal{"vehicle_without_record",
                [](const Engine::Paths& p) {
                    WriteVehicles(p, R"([{"VehicleKey": "vehicle_config_car"}, {"VehicleKey": "rocket"}])");
                },
                "no record of vehicle \"rocket\""},
        Refusal{"eight_plates", [](const Engine::Paths& p) { AddPlates(p, 5); }, "more than seven plates"},
        Refusal{"records_never_load",
                [](const Engine::Paths& p) { std::filesystem::remove(p.streamingAssets / "LinuxDesktopBundles" / "runner_config"); },
                "the vehicle list did not load within 10 s"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
