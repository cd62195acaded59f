#pragma once
// The race screen's root view: the factories make the road, the vehicle and the road
// objects under it. It holds the vehicle choice, the HUD, the plates panel, the start
// panel, the gift reveal and the parental gate, listens to the slider, the plates and
// the lane-control block, and turns what the player does into its own signals.
//
// Scene fields: "_panelObject", "_progressBarObject", "_giftCounterObject",
// "_controlButtonObject", "_vehicleSliderObject" (objects whose components are found
// by interface), "_background", "_showGiftPanel", "_parentControlScreen",
// "_uiBlockPanel", "_startRacePanel", "_finishParticles".

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/routines/Routine.h"
#include "game/runner/factories/RunnerBaseConfig.h"
#include "game/runner/ui/IControlButtonListener.h"
#include "game/runner/ui/IPlatesPanelListener.h"
#include "game/runner/ui/IVehicleSliderListener.h"
#include "game/runner/views/ButtonAction.h"
#include "game/runner/views/RunnerPitType.h"
#include "game/state/ContentType.h"
#include "game/state/ICustomizationItemModel.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class ParticleSystem;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {
class ParentalControlScreenView;
class ShowGiftPanel;
}  // namespace QuenbyKids::Molari::UI::Views

namespace QuenbyKids::Runner::Config {
class RunnerVehiclesConfig;
}
namespace QuenbyKids::Runner::Services {
class IVehicleFactory;
}
namespace QuenbyKids::Runner::UI {
class IControlButton;
class IGiftCounter;
class IPlatesPanel;
class IProgressBar;
class IStartRacePanel;
class IUIBasic;
class IVehicleSlider;
}  // namespace QuenbyKids::Runner::UI

namespace QuenbyKids::Runner::Views {

class IPitObstacleView;

class RunnerView final : public Engine::Inject::View,
                         public UI::IPlatesPanelListener,
                         public UI::IControlButtonListener,
                         public UI::IVehicleSliderListener {
public:
    static constexpr float PARTICLES_AWAIT_TIME = 1.0f;
    static constexpr float FINISH_PARTICLES_AWAIT_TIME = 2.0f;
    static constexpr float HIDE_CHOICE_DELAY = 1.0f;
    static constexpr float REVEAL_AWAIT_TIME = 3.0f;
    static constexpr float FIRST_HINT_DELAY = 1.5f;
    static constexpr float SECOND_HINT_DELAY = 1.0f;
    static constexpr const char* TUTORIAL_KEY = "runner_tutorial";

    Engine::Owned<RunnerView, Engine::Inject::Signal<IPitObstacleView*, RunnerPitType>> SelectPlateSignal;
    Engine::Owned<RunnerView, Engine::Inject::Signal<std::shared_ptr<const Config::RunnerBaseConfig>, Molari::ContentType>>
        SelectVehicleSignal;
    Engine::Owned<RunnerView, Engine::Inject::Signal<ButtonAction>> ChangeTrackSignal;
    Engine::Owned<RunnerView, Engine::Inject::Signal<IPitObstacleView*>> OnPitClosed;
    Engine::Owned<RunnerView, Engine::Inject::Signal<>> OnAllItemsOpened;
    Engine::Owned<RunnerView, Engine::Inject::Signal<>> NeedConfettiSignal;

    // Set by the mediator around the hints (the race stands while one waits).
    std::function<void(bool)> SetPause;

    void Describe(Engine::FieldVisitor& v);

    void Init(const Config::RunnerVehiclesConfig& vehicles, Services::IVehicleFactory& factory);
    Engine::Vec2 GiftCollectEndPoint() const;
    void ShowUI();
    void Distance(float value);
    void ShowPlatePanel(IPitObstacleView& pit);
    void HidePlatePanel();
    void IncrementGiftsCounter();
    void Finish(std::vector<Molari::Core::Models::CustomizationItemPtr> items);
    void ShowParentPanel();
    void PlayConfetti();

    void SelectPlate(RunnerPitType type, Engine::Vec2 startPoint) override;
    void SelectWrongPlate(RunnerPitType type) override;
    void OnClick(ButtonAction action) override;
    void SelectVehicle(UI::VehicleButton& button, bool flag) override;

    // What the scene gives; null when missing.
    UI::IPlatesPanel* PlatesPanel() const;
    UI::IVehicleSlider* VehicleSlider() const;
    int PlateCount() const;
    IPitObstacleView* CurrentPit() const { return pit_; }
    std::size_t ItemsLeft() const { return items_.size(); }

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;

private:
    void Update() override;
    template <class T>
    T* Find(const Engine::Ref<Engine::GameObject>& object) const;
    void Toggle(const Engine::Ref<Engine::GameObject>& object, bool show) const;
    void StartTutorial();
    void PresentNext();
    void OnGiftOpen();
    Engine::Routine ConfettiThenLeave();
    Engine::Routine NextAfterOpening();
    void Hint(ButtonAction action, std::function<void()> callback);

    Engine::Ref<Engine::GameObject> panelObject_;
    Engine::Ref<Engine::GameObject> progressBarObject_;
    Engine::Ref<Engine::GameObject> giftCounterObject_;
    Engine::Ref<Engine::GameObject> controlButtonObject_;
    Engine::Ref<Engine::GameObject> vehicleSliderObject_;
    Engine::Ref<Engine::GameObject> background_;
    Engine::Ref<Molari::UI::Views::ShowGiftPanel> showGiftPanel_;
    Engine::Ref<Molari::UI::Views::ParentalControlScreenView> parentControlScreen_;
    Engine::Ref<Engine::GameObject> uiBlockPanel_;
    Engine::Ref<Engine::GameObject> startRacePanel_;
    Engine::Ref<Engine::ParticleSystem> finishParticles_;

    IPitObstacleView* pit_ = nullptr;
    std::vector<Molari::Core::Models::CustomizationItemPtr> items_;
    Engine::RoutineHandle reveal_;
    Engine::RoutineHandle hideChoice_;
    Engine::RoutineHandle hintCall_;
    bool listeningToGifts_ = false;
};

}  // namespace QuenbyKids::Runner::Views
