/*
 * Registers the race's scene components and content records with the engine, pairing a C++ type
 * with the string name content uses for it. The two functions keep no state and do not depend on
 * each other; each only fills the registry it is handed. Component names spell out the full
 * namespace, record names are the bare class name. The record kinds share one base, which lets a
 * single list type serve the element factories.
 */
#include "game/runner/RunnerComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/RecordRegistry.h"
#include "game/runner/RunnerContextView.h"
#include "game/runner/factories/RunnerElementsConfig.h"
#include "game/runner/factories/RunnerFinishLineConfig.h"
#include "game/runner/factories/RunnerGiftConfig.h"
#include "game/runner/factories/RunnerPitObstacleConfig.h"
#include "game/runner/factories/RunnerRoadConfig.h"
#include "game/runner/factories/RunnerSimpleObstacleConfig.h"
#include "game/runner/factories/RunnerVehicleConfig.h"
#include "game/runner/factories/RunnerVehiclesConfig.h"
#include "game/runner/ui/GiftCounter.h"
#include "game/runner/ui/ProgressBar.h"
#include "game/runner/ui/VehicleButton.h"
#include "game/runner/ui/VehicleSlider.h"
#include "game/runner/views/FinishLineView.h"
#include "game/runner/views/RunnerView.h"
#include "game/runner/views/GiftView.h"
#include "game/runner/views/PitObstacleView.h"
#include "game/runner/views/RoadView.h"
#include "game/runner/views/UIButtonView.h"
#include "game/runner/views/UISwipeDetector.h"
#include "game/runner/ui/ControlButton.h"
#include "game/runner/ui/PlateButton.h"
#include "game/runner/ui/PlatesPanel.h"
#include "game/runner/ui/StartRacePanelView.h"
#include "game/runner/views/SimpleObstacleView.h"
#include "game/runner/views/VehicleView.h"

namespace QuenbyKids::Runner {

void RegisterRunnerComponents(Engine::ComponentRegistry& registry) {
    registry.Add<RunnerContextView>("QuenbyKids.Runner.RunnerContextView");
    registry.Add<Views::FinishLineView>("QuenbyKids.Runner.Views.FinishLineView");
    registry.Add<Views::VehicleView>("QuenbyKids.Runner.Views.VehicleView");
    registry.Add<Views::PitObstacleView>("QuenbyKids.Runner.Views.PitObstacleView");
    registry.Add<Views::SimpleObstacleView>("QuenbyKids.Runner.Views.SimpleObstacleView");
    // The Runner namespace's own GiftView. RunnerContext mediates another class of the same name
    // from QuenbyKids::Molari::UI::Views, so the qualified string matters.
    registry.Add<Views::GiftView>("QuenbyKids.Runner.Views.GiftView");
    registry.Add<Views::RoadView>("QuenbyKids.Runner.Views.RoadView");
    registry.Add<Views::RunnerView>("QuenbyKids.Runner.Views.RunnerView");
    registry.Add<UI::VehicleSlider>("QuenbyKids.Runner.UI.VehicleSlider");
    registry.Add<UI::VehicleButton>("QuenbyKids.Runner.UI.VehicleButton");
    registry.Add<UI::GiftCounter>("QuenbyKids.Runner.UI.GiftCounter");
    registry.Add<UI::ProgressBar>("QuenbyKids.Runner.UI.ProgressBar");
    registry.Add<Views::UIButtonView>("QuenbyKids.Runner.Views.UIButtonView");
    registry.Add<Views::UISwipeDetector>("QuenbyKids.Runner.Views.UISwipeDetector");
    registry.Add<UI::ControlButton>("QuenbyKids.Runner.UI.ControlButton");
    registry.Add<UI::PlatesPanel>("QuenbyKids.Runner.UI.PlatesPanel");
    registry.Add<UI::PlateButton>("QuenbyKids.Runner.UI.PlateButton");
    // This type lives outside the Runner namespace, and its registered name follows its own
    // namespace.
    registry.Add<QuenbyKids::Molari::UI::Views::StartRacePanelView>("QuenbyKids.Molari.UI.Views.StartRacePanelView");
}

void RegisterRunnerRecords(Engine::RecordRegistry& registry) {
    using namespace Config;
    // The base of the six kinds below, which name it as their second type argument.
    registry.Add<RunnerBaseConfig>("RunnerBaseConfig");
    // Element lists refer to records as RunnerBaseConfig, and BaseFactory casts each one back to
    // its own kind, so a record must be registered under the kind its factory expects.
    registry.Add<RunnerRoadConfig, RunnerBaseConfig>("RunnerRoadConfig");
    registry.Add<RunnerVehicleConfig, RunnerBaseConfig>("RunnerVehicleConfig");
    registry.Add<RunnerSimpleObstacleConfig, RunnerBaseConfig>("RunnerSimpleObstacleConfig");
    registry.Add<RunnerPitObstacleConfig, RunnerBaseConfig>("RunnerPitObstacleConfig");
    registry.Add<RunnerGiftConfig, RunnerBaseConfig>("RunnerGiftConfig");
    registry.Add<RunnerFinishLineConfig, RunnerBaseConfig>("RunnerFinishLineConfig");
    // Neither list is itself an element record, so no base is named: this one refers to records,
    // the next holds its entries by value.
    registry.Add<RunnerElementsConfig>("RunnerElementsConfig");
    registry.Add<RunnerVehiclesConfig>("RunnerVehiclesConfig");
}

}  // namespace QuenbyKids::Runner
