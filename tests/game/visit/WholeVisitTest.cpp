// One whole visit of the shipped game in a single World, as a player takes it: the main menu's
// play button, a portrait, the belt's pictures, the race with its lane buttons and gifts, the
// treatment by pointer drags, the toy and its photo, the end step, and the main menu again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ImageData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/desktop/ScreenCapture.h"
#include "engine/devtools/ScreenCaptureHost.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/BrenkSettings.h"
#include "framework/views/ServiceFade.h"
#include "game/menus/rewards/ShowGiftPanel.h"
#include "game/runner/RunnerComponents.h"
#include "game/runner/RunnerContextView.h"
#include "game/runner/model/IObstacleProbe.h"
#include "game/runner/model/IRunnerAudio.h"
#include "game/runner/model/RunnerModel.h"
#include "game/runner/ui/PlateButton.h"
#include "game/runner/ui/PlatesPanel.h"
#include "game/runner/ui/VehicleButton.h"
#include "game/runner/ui/VehicleSlider.h"
#include "game/runner/views/GiftView.h"
#include "game/runner/views/RoadView.h"
#include "game/runner/views/RunnerMediator.h"
#include "game/runner/views/UIButtonView.h"
#include "game/runner/views/VehicleView.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IPatientModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/InteractPlaceState.h"
#include "game/state/SeededRandomSource.h"
#include "game/state/TimeStamp.h"
#include "game/treatment/TreatmentComponents.h"
#include "game/treatment/cleanroom/CleanCabinetStepView.h"
#include "game/treatment/patients/PatientPortraitView.h"
#include "game/treatment/scene/CureStepView.h"
#include "game/treatment/scene/EndStepView.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "game/treatment/scene/ToyStepView.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/IDiseaseView.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/tools/IToolAppearanceView.h"
#include "game/treatment/tools/MainToolView.h"
#include "game/treatment/tools/ToolContainerView.h"
#include "game/treatment/tools/ToolPanelView.h"
#include "game/treatment/toys/IToyView.h"
#include "game/treatment/toys/ToyAppearance.h"
#include "tests/game/runner/RaceDriver.h"
#include "tests/game/treatment/CureFinger.h"
#include "tests/game/treatment/VisitWorld.h"

namespace {

using namespace QuenbyKids::Molari;
using Loader = Brenk::SceneManagement::SceneLoaderBase;
using QuenbyKids::Runner::UI::PlateButton;
using QuenbyKids::Runner::UI::PlatesPanel;
using QuenbyKids::Runner::Views::ButtonAction;
using QuenbyKids::Runner::Views::UIButtonView;
using UI::ToolContainerState;
using UI::ToolContainerView;
using UI::Views::IInteractionRecieverPlace;
using UI::Views::MainToolView;

// The desktop's off-screen capture, so the toy's photo is a real file.
class DesktopCapture final : public Engine::IScreenCapture {
public:
    explicit DesktopCapture(Engine::World& world) : world_(world) {}
    bool CaptureToPng(const std::filesystem::path& file, int sizeFactor) override { return capture_.CaptureToPng(world_, file, sizeFactor); }

private:
    Engine::World& world_;
    Engine::ScreenCapture capture_;
};

class WholeVisitTest : public ::testing::Test, protected VisitTesting::VisitWorld, protected TreatmentTests::CureFinger, protected RunnerTests::RaceDriver {
protected:
    WholeVisitTest() : CureFinger(harness), RaceDriver(harness.GetWorld()) {
        // The race's types and records, as the app adds them next to the menus' and the treatment's.
        QuenbyKids::Runner::RegisterRunnerComponents(components);
        UI::RegisterTreatmentRecords(records);
        QuenbyKids::Runner::RegisterRunnerRecords(records);
        World().Systems().Get<Engine::ScreenCaptureHost>().Set(&capture_);
        hintToken_ = UIButtonView::DoShowTutorial.Connect(
            [this](const std::function<void()>&, ButtonAction action) { hints_.push_back(action); });
    }
    ~WholeVisitTest() override {
        UIButtonView::DoShowTutorial.Disconnect(hintToken_);
        UIButtonView::isActiveTutorial = false;
        QuenbyKids::Runner::Models::RunnerModel::isPause = false;
        Brenk::BrenkSettings::isUnlockedProgress = false;
        World().Systems().Get<Engine::ScreenCaptureHost>().Set(nullptr);
        DumpLogsOnFailure();
    }

    template <class T>
    T* Find() {
        return World().FindObjectOfType<T>(true);
    }
    static bool InScene(const char* name) { return !Loader::IsLoadingLevel() && Loader::GetCurrentSceneName() == name; }
    static bool Leaving(const char* name) { return Loader::GetTargetSceneName() == name; }
    int SavedParts() {
        int parts = 0;
        for (const auto& toy : Saves()->SaveData()->ToySaves()) parts += static_cast<int>(toy.PuzzleElements.size());
        return parts;
    }

    // ---- The race
    // Answers the lane hints, closes each pit with its right plate and steers to the gifts, until the race is left.
    bool Race(int frames = 60 * 120) {
        auto* plates = Find<PlatesPanel>();
        int cooldown = 0;
        for (int i = 0; i < frames; ++i) {
            if (Leaving("test")) return true;
            if (Leaving("main_menu")) return false;
            if (UIButtonView::isActiveTutorial && !hints_.empty()) PressLane(hints_.back());
            if (plates != nullptr && plates->GetGameObject().ActiveSelf()) {
                ++pitsMet_;
                std::vector<PlateButton*> all;
                World().FindObjectsOfType(all);
                for (auto* plate : all)
                    if (plate->PitType() == plates->CorrectPlate()) {
                        plate->Click();
                        break;
                    }
            }
            const int ahead = GiftLaneAhead();
            const int want = ahead >= 0 ? ahead : 1;
            const int now = Lane();
            if (--cooldown <= 0 && now >= 0 && want != now) {
                PressLane(want > now ? ButtonAction::Up : ButtonAction::Down);
                cooldown = 30;
            }
            harness.Step();
        }
        return false;
    }

    // ---- The treatment
    UI::GameUIContextView* Scene() { return World().FindObjectOfType<UI::GameUIContextView>(); }
    UI::GameUIContext* Context() { return Scene() ? Scene()->Context() : nullptr; }
    UI::Views::CureStepView* Cure() { return Find<UI::Views::CureStepView>(); }
    UI::Views::ToolPanelView* Panel() { return Cure() ? Cure()->ToolPanel() : nullptr; }
    UI::Views::ToyStepView* Toys() { return Find<UI::Views::ToyStepView>(); }
    UI::Views::EndStepView* End() { return Find<UI::Views::EndStepView>(); }
    Engine::GameObject* SceneObject(const char* path) {
        Engine::GameObject* content = World().FindObject("GameUIContextView/Content");
        return content != nullptr ? content->Find(path) : nullptr;
    }

    DesktopCapture capture_{harness.GetWorld()};
    std::vector<ButtonAction> hints_;
    Engine::ConnectionToken hintToken_ = 0;
    int pitsMet_ = 0;
};

TEST_F(WholeVisitTest, FromTheMainMenuThroughTheBeltTheRaceAndTheTreatmentBackToTheMainMenu) {
    ASSERT_TRUE(OpenMainMenu());
    const int curesBefore = Saves()->SaveData()->TotalCures();
    const int photosBefore = Saves()->SaveData()->ScreenshotsCount();
    const int sessionsBefore = Game()->GameSessions;

    // The patient choice: a patient the drag-and-rub hand can treat (the puller wants a swipe, played by its own test).
    auto* screen = OpenPatientChoice();
    ASSERT_NE(screen, nullptr);
    std::size_t chosen = screen->Portraits().size();
    for (std::size_t i = 0; i < screen->Portraits().size() && chosen == screen->Portraits().size(); ++i) {
        const auto patient = screen->Portraits()[i]->Patient();
        const auto& tools = patient->Tools();
        if (!tools.empty() && std::none_of(tools.begin(), tools.end(), [](const auto& t) { return t->Name() == "puller"; })) chosen = i;
    }
    ASSERT_LT(chosen, screen->Portraits().size()) << "a portrait without the puller";
    const Core::PatientModelPtr patient = screen->Portraits()[chosen]->Patient();
    ASSERT_NE(ChoosePatient(chosen), nullptr);
    EXPECT_EQ(Game()->CurrentPatient.get(), patient.get());

    // The belt: every needful tool collected, then the race is asked for.
    ASSERT_EQ(Belt()->CheckerItems().size(), patient->Tools().size());
    ASSERT_TRUE(CollectAll());
    EXPECT_EQ(Count("items_choose_right"), static_cast<int>(patient->Tools().size()));
    ASSERT_TRUE(StepUntil([] { return Leaving("runner"); }, 300)) << "the belt sends the visit to the race";

    // The race: the vehicle choice comes up in the same World, the patient still chosen.
    ASSERT_TRUE(StepUntil([this] {
        auto* slider = Find<QuenbyKids::Runner::UI::VehicleSlider>();
        return InScene("runner") && slider != nullptr && !slider->Buttons().empty() &&
               Find<QuenbyKids::Runner::Views::RunnerMediator>() != nullptr;
    }, 900)) << "the race scene offers its vehicles";
    EXPECT_EQ(Game()->CurrentPatient.get(), patient.get());
    ASSERT_TRUE(SeedTheRoad());
    const int partsBefore = SavedParts();
    auto* gifts = Find<UI::Views::ShowGiftPanel>();
    ASSERT_NE(gifts, nullptr);
    int reveals = 0;
    gifts->OnGiftOpened.AddListener([&] { ++reveals; });
    auto buttons = Find<QuenbyKids::Runner::UI::VehicleSlider>()->Buttons();
    ASSERT_GT(buttons.size(), 1u);
    buttons[1]->Press();
    ASSERT_TRUE(Race()) << "the race ends and the treatment is asked for";
    EXPECT_TRUE(harness.Logs().Contains("Runner finished completely"));
    EXPECT_FALSE(hints_.empty()) << "a new player is shown the lane buttons";
    const int collected = Find<QuenbyKids::Runner::Views::RunnerMediator>()->GiftCount();
    EXPECT_GE(collected, 1) << "steering collects gifts";
    EXPECT_GE(reveals, 1) << "the gifts are revealed";
    EXPECT_EQ(SavedParts() - partsBefore, reveals) << "each revealed part is saved";

    // The treatment: the cure step of the same patient, its tools on the panel.
    int healEnds = 0;
    bool hooked = false;
    ASSERT_TRUE(StepUntil([&] {
        if (!InScene("test") || Cure() == nullptr) return false;
        if (!hooked) {
            hooked = true;
            Cure()->OnHealStepEnd().AddListener([&] { ++healEnds; });
        }
        return Cure()->GetGameObject().ActiveInHierarchy() && Panel() != nullptr && !Panel()->Tools().empty() && CurtainIn("Up") &&
               Brenk::ServiceFade::CurrentAlpha() == 0.0f;
    }, 900)) << "the cure step is shown";
    EXPECT_EQ(Game()->CurrentPatient.get(), patient.get());
    for (int i = 0; i < 60 * 20 && healEnds == 0; ++i) {
        auto [slot, place] = NextCure();
        if (slot != nullptr) {
            CureWith(*slot, *place);
            if (HasFatalFailure()) return;
        } else {
            harness.Step();
        }
    }
    ASSERT_EQ(healEnds, 1) << "every disease cured, the cure step ends";
    EXPECT_GE(cures_, static_cast<int>(patient->Tools().size())) << "each tool cured something";
    ASSERT_TRUE(StepUntil([&] { return Saves()->SaveData()->TotalCures() == curesBefore + 1; }, 300)) << "the cure is counted";

    // The toy step: a ready toy is chosen and the photo is written.
    ASSERT_TRUE(StepUntil([this] { return Toys() != nullptr && Toys()->GetGameObject().ActiveInHierarchy() && !Toys()->ToyViews().empty() && CurtainIn("Up"); },
                          600)) << "the toy step is shown";
    UI::Views::IToyView* ready = nullptr;
    for (auto* icon : Toys()->ToyViews())
        if (ready == nullptr && icon->Appearance() != nullptr && icon->Appearance()->State() == UI::ToyStates::NORMAL) ready = icon;
    ASSERT_NE(ready, nullptr) << "a ready toy is offered";
    Tap(ready->Object().GetTransform().WorldRect().Center());
    ASSERT_TRUE(StepUntil([this] {
        auto* room = Find<UI::Views::CleanCabinetStepView>();
        return room != nullptr && room->GetGameObject().ActiveInHierarchy();
    }, 60 * 12)) << "the photo is taken and the clean room follows";
    const int photo = Saves()->SaveData()->ScreenshotsCount();
    EXPECT_EQ(photo, photosBefore + 1);
    std::ifstream file(World().GetPaths().persistentData / UI::Views::ToyStepView::PhotoFileName(photo), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    int width = 0, height = 0;
    ASSERT_TRUE(Engine::ImageData::ReadPngSize(bytes, width, height)) << "the photo is a PNG";
    EXPECT_EQ(width, World().GetScreen().Width());

    // The clean room's pieces make it a long play of its own, covered by its own tests: handed over here.
    Context()->StepEnd();
    ASSERT_TRUE(StepUntil([this] { return End() != nullptr && End()->GetGameObject().ActiveInHierarchy() && CurtainIn("Up"); }, 300))
        << "the end step is shown";
    Engine::GameObject* next = SceneObject("EndStep/Panel/Continue");
    ASSERT_NE(next, nullptr);
    Tap(next->GetTransform().WorldRect().Center());
    EXPECT_EQ(Game()->GameSessions, sessionsBefore + 1);

    // Back in the main menu, the save holding one more finished visit.
    ASSERT_TRUE(StepUntil([] { return InMainMenu(); }, 900)) << "the visit ends in the main menu";
    EXPECT_EQ(Game()->GameSessions, sessionsBefore + 1);
    Saves()->Load();
    EXPECT_EQ(Saves()->SaveData()->TotalCures(), curesBefore + 1) << "read back from the store";
    EXPECT_EQ(Saves()->SaveData()->GetTimestamp(patient->NameKey()),
              std::floor(TimeStamp::ConvertToUnixTimestamp(patient->CooldownTime())));
}

}  // namespace
