/*
 * Wires the race scene by filling the injection and mediation binders that the rest of the scene
 * draws on. MapBindings lets the base bind first, then adds the vehicle list, the mediated views,
 * the model and what the model and its factories need. PostBindings adds the race screen's own
 * pair and hands over to the base. Binding an element factory does not read its records; that
 * waits for its Init.
 */
#include "game/runner/RunnerContext.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/inject/InjectionBinder.h"
#include "framework/services/StaticState.h"
#include "game/menus/parental/ParentalControlScreenMediator.h"
#include "game/menus/parental/ParentalControlScreenView.h"
#include "game/menus/rewards/GiftMediator.h"
#include "game/menus/rewards/GiftView.h"
#include "game/runner/factories/FinishLineFactory.h"
#include "game/runner/factories/GiftFactory.h"
#include "game/runner/factories/PitObstacleFactory.h"
#include "game/runner/factories/RoadFactory.h"
#include "game/runner/factories/RunnerVehiclesConfig.h"
#include "game/runner/factories/SimpleObstacleFactory.h"
#include "game/runner/factories/SimpleVehiclesFactory.h"
#include "game/runner/model/PhysicsObstacleProbe.h"
#include "game/runner/model/RunnerAudio.h"
#include "game/runner/model/RunnerModel.h"
#include "game/runner/ui/UIButtonSignal.h"
#include "game/runner/views/RunnerMediator.h"
#include "game/runner/views/RunnerView.h"
#include "game/shell/GoHomeButtonMediator.h"
#include "game/shell/GoHomeButtonView.h"
#include "game/shell/GoHomeMediator.h"
#include "game/shell/GoHomeView.h"
#include "game/runner/views/UIButtonMediator.h"
#include "game/runner/views/UIButtonView.h"
#include "game/state/SeededRandomSource.h"

namespace QuenbyKids::Runner {

namespace {

// The slider's vehicles; an empty list (with a logged error) when the resource is missing.
std::shared_ptr<Config::RunnerVehiclesConfig> LoadVehicles() {
    Engine::Content* content = Brenk::StaticState::GetContent();
    // Missing content and a failed load both end as an empty pointer, so one branch below handles
    // the two cases.
    std::shared_ptr<const Config::RunnerVehiclesConfig> loaded =
        content != nullptr ? content->Load<Config::RunnerVehiclesConfig>(RunnerContext::VEHICLES_RESOURCE) : nullptr;
    if (!loaded) {
        Engine::Log::Error("RunnerContext: no vehicle list \"" + std::string(RunnerContext::VEHICLES_RESOURCE) + "\"");
        return std::make_shared<Config::RunnerVehiclesConfig>();
    }
    // The loaded resource is const, while the binding wants a mutable object, so the scene gets
    // its own copy and changes to it do not reach the loaded one.
    return std::make_shared<Config::RunnerVehiclesConfig>(*loaded);
}

}  // namespace

void RunnerContext::MapBindings() {
    SignalContext::MapBindings();
    auto& binder = Injection();
    using QuenbyKids::Molari::Core::Services::IRandomSource;
    using QuenbyKids::Molari::Core::Services::SeededRandomSource;
    // Bound only when absent, so a source already in place stays in use. One must exist:
    // BaseFactory's random Create returns null without it.
    if (!binder.HasBinding<IRandomSource>()) binder.Bind<IRandomSource>().To<SeededRandomSource>().ToSingleton();

    // ToValue takes a finished object, so the list is loaded right here, during mapping. It is
    // never null, since LoadVehicles falls back to an empty list.
    binder.Bind<Config::RunnerVehiclesConfig>().ToValue(LoadVehicles());
    // The mediation pairs are bound here as they land (see the header).
    Mediation().Bind<Views::UIButtonView, Views::UIButtonMediator>();
    Mediation().Bind<QuenbyKids::Molari::UI::Views::GoHomeView, QuenbyKids::Molari::UI::GoHomeMediator>();
    Mediation().Bind<QuenbyKids::Molari::UI::Views::GoHomeButtonView, QuenbyKids::Molari::UI::GoHomeButtonMediator>();
    Mediation().Bind<QuenbyKids::Molari::UI::Views::GiftView, QuenbyKids::Molari::UI::GiftMediator>();
    // The scene's own parental gate sits under this context view.
    Mediation().Bind<QuenbyKids::Molari::UI::Views::ParentalControlScreenView, QuenbyKids::Molari::UI::ParentalControlScreenMediator>();
    binder.Bind<Models::IRunnerModel>().To<Models::RunnerModel>().ToSingleton();
    binder.Bind<Services::IRoadFactory>().To<Services::RoadFactory>().ToSingleton();
    binder.Bind<Services::IVehicleFactory>().To<Services::SimpleVehiclesFactory>().ToSingleton();
    // Both obstacle factories share one interface, so the name tells them apart; a request has to
    // use the same constant.
    binder.Bind<Services::IObstacleFactory>(SIMPLE_OBSTACLES).To<Services::SimpleObstacleFactory>().ToSingleton();
    binder.Bind<Services::IObstacleFactory>(PIT_OBSTACLES).To<Services::PitObstacleFactory>().ToSingleton();
    binder.Bind<Services::IGiftFactory>().To<Services::GiftFactory>().ToSingleton();
    // Bound by its concrete type because its interface, IBaseFactory, declares no Create.
    binder.Bind<Services::FinishLineFactory>().To<Services::FinishLineFactory>().ToSingleton();
    binder.Bind<Signals::UIButtonSignal>().ToSingleton();
    // What the model asks for a lane change and plays its sounds through.
    binder.Bind<Models::IObstacleProbe>().To<Models::PhysicsObstacleProbe>().ToSingleton();
    binder.Bind<Models::IRunnerAudio>().To<Models::RunnerAudio>().ToSingleton();
}

// The race screen's pair is added before the base's step, so it is already in place when that step
// runs.
void RunnerContext::PostBindings() {
    Mediation().Bind<Views::RunnerView, Views::RunnerMediator>();
    SignalContext::PostBindings();
}

}  // namespace QuenbyKids::Runner
