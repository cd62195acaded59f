#pragma once
// The shipped "runner" scene booted headless with its HUD, the lane tutorial done and the
// road drawn from a fixed seed, driven the way a child plays it: steering towards the
// nearest gift ahead and closing every pit with its right plate. Shared by the race's
// allocation test and its frame benchmark.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "game/runner/RunnerComponents.h"
#include "game/runner/RunnerContextView.h"
#include "game/runner/model/RunnerModel.h"
#include "game/runner/ui/PlateButton.h"
#include "game/runner/ui/PlatesPanel.h"
#include "game/runner/ui/ProgressBar.h"
#include "game/runner/ui/VehicleButton.h"
#include "game/runner/ui/VehicleSlider.h"
#include "game/runner/views/RunnerMediator.h"
#include "game/runner/views/RunnerView.h"
#include "game/shell/MainGameContext.h"
#include "game/shell/MolariRunner.h"
#include "tests/game/runner/RaceDriver.h"
#include "tests/game/runner/TestPatient.h"
#include "tests/game/shell/GameStartWorld.h"

namespace RunnerTests {

class RaceScene : public GameStartWorld, protected RaceDriver {
public:
    RaceScene()
        : GameStartWorld([](Engine::ComponentRegistry& registry) {
              Engine::RegisterPhysicsComponents(registry);
              QuenbyKids::Runner::RegisterRunnerComponents(registry);
          }),
          RaceDriver(harness.GetWorld()) {
        QuenbyKids::Runner::RegisterRunnerRecords(records);
        plates_.reserve(16);
    }
    ~RaceScene() { QuenbyKids::Runner::Models::RunnerModel::isPause = false; }

    Engine::World& World() { return harness.GetWorld(); }

    // Boots the scene, takes the first vehicle and steps until the race runs at full speed.
    bool StartAtFullSpeed() {
        World().Prefs().SetInt(QuenbyKids::Runner::Views::RunnerView::TUTORIAL_KEY, 1);
        if (!World().Boot("runner")) return false;
        auto* runner = World().FindObjectOfType<QuenbyKids::Molari::Core::Runner>();
        auto* game = runner ? dynamic_cast<QuenbyKids::Molari::Core::MainGameContext*>(runner->GetMainContext()) : nullptr;
        if (game == nullptr) return false;
        game->CurrentPatient = std::make_shared<RunnerFlow::TestPatient>("patient_config_bear");
        QuenbyKids::Runner::UI::VehicleSlider* slider = nullptr;
        for (int i = 0; i < 600 && (slider == nullptr || slider->Buttons().empty() || Find<QuenbyKids::Runner::Views::RunnerMediator>() == nullptr);
             ++i) {
            harness.Step();
            slider = Find<QuenbyKids::Runner::UI::VehicleSlider>();
        }
        if (slider == nullptr || slider->Buttons().empty() || !SeedTheRoad()) return false;
        slider->Buttons().front()->Press();
        for (int i = 0; i < 60 * 10 && (Model() == nullptr || Model()->Speed() < QuenbyKids::Runner::Models::RunnerModel::MaxSpeed); ++i)
            Drive();
        platesPanel_ = Find<QuenbyKids::Runner::UI::PlatesPanel>();
        return Model() != nullptr && Model()->IsPlaying() && Model()->Speed() >= QuenbyKids::Runner::Models::RunnerModel::MaxSpeed;
    }

    // The race's model once a race was launched, else null.
    QuenbyKids::Runner::Models::RunnerModel* Model() {
        if (model_ == nullptr) {
            auto* view = Find<QuenbyKids::Runner::RunnerContextView>();
            auto* context = view != nullptr ? view->GetContext() : nullptr;
            if (context == nullptr) return nullptr;
            auto model = std::dynamic_pointer_cast<QuenbyKids::Runner::Models::RunnerModel>(
                context->Injection().Get<QuenbyKids::Runner::Models::IRunnerModel>());
            if (model != nullptr && model->IsPlaying()) model_ = model.get();
        }
        return model_;
    }

    // One frame of play.
    void Drive() {
        Steer();
        harness.Step();
    }

    // What the child does before a frame: a pit's plates answered, the lane steered towards the
    // next gift; true when something was pressed. Its own look-ups allocate, so counts and
    // timings leave it out.
    bool Steer() {
        bool pressed = false;
        if (platesPanel_ != nullptr && platesPanel_->GetGameObject().ActiveSelf()) {
            if (QuenbyKids::Runner::UI::PlateButton* right = RightPlate()) right->Click();
            ++pitsClosed;
            pressed = true;
        }
        const int gift = GiftLaneAhead();
        const int want = gift >= 0 ? gift : 1;
        const int now = Lane();
        if (--cooldown_ <= 0 && now >= 0 && want != now) {
            PressLane(want > now ? QuenbyKids::Runner::Views::ButtonAction::Up : QuenbyKids::Runner::Views::ButtonAction::Down);
            ++laneChanges;
            cooldown_ = 30;
            pressed = true;
        }
        return pressed;
    }

    // What the race shows of itself. A frame that changes anything but the object count met
    // something (an obstacle, a springboard, a pit, a gift); one that adds objects spawned.
    struct Moment {
        std::size_t objects = 0;
        float speed = 0.0f;
        int track = 0;
        int gifts = 0;
        bool canSteer = false;
        bool atPit = false;
        bool paused = false;
        bool SameRideAs(const Moment& o) const {
            return speed == o.speed && track == o.track && gifts == o.gifts && canSteer == o.canSteer && atPit == o.atPit &&
                   paused == o.paused;
        }
    };
    Moment Now() {
        QuenbyKids::Runner::Models::RunnerModel* model = Model();
        if (model == nullptr) return {};
        auto* mediator = Find<QuenbyKids::Runner::Views::RunnerMediator>();
        return {model->OnRoadObjects().size(),
                model->Speed(),
                model->CurrentTrack(),
                mediator != nullptr ? mediator->GiftCount() : 0,
                model->CanChangeTrack(),
                model->IsFacedWithPit(),
                QuenbyKids::Runner::Models::RunnerModel::isPause};
    }

    // The fill of the HUD's race progress bar, or -1 without one.
    float ProgressShown() {
        auto* bar = Find<QuenbyKids::Runner::UI::ProgressBar>();
        Engine::GameObject* filled = bar != nullptr ? bar->GetGameObject().Find("Bar") : nullptr;
        auto* fill = filled != nullptr ? filled->GetComponent<Engine::Image>() : nullptr;
        return fill != nullptr ? fill->FillAmount() : -1.0f;
    }

    int pitsClosed = 0;
    int laneChanges = 0;

private:
    template <class T>
    T* Find() {
        return World().FindObjectOfType<T>(true);
    }
    QuenbyKids::Runner::UI::PlateButton* RightPlate() {
        plates_.clear();
        World().FindObjectsOfType(plates_);
        for (auto* plate : plates_)
            if (plate->PitType() == platesPanel_->CorrectPlate()) return plate;
        return nullptr;
    }

    QuenbyKids::Runner::Models::RunnerModel* model_ = nullptr;
    QuenbyKids::Runner::UI::PlatesPanel* platesPanel_ = nullptr;
    std::vector<QuenbyKids::Runner::UI::PlateButton*> plates_;
    int cooldown_ = 0;
};

}  // namespace RunnerTests
