#pragma once
// The race scene's context: the vehicle list, the race model, the six element
// factories and the lane-button signal; everything game-wide comes through the
// game-wide context's shared bindings.
//
// Bindings, in this order (those whose types exist are bound; the rest are bound
// where they stand once their types land):
//   1. RunnerVehiclesConfig: the built-in resource "vehicles" (bound).
//   2. Mediation: UIButtonView -> UIButtonMediator (lane controls; bound);
//      GoHomeView -> GoHomeMediator, GoHomeButtonView -> GoHomeButtonMediator (going home, bound);
//      GiftView -> GiftMediator of the menus' gift box, after the go-home pair (gift reveal, bound);
//      the scene's parental gate, ParentalControlScreenView -> its mediator (bound).
//   3. IRunnerModel -> RunnerModel, single instance (bound).
//   4. IRoadFactory -> RoadFactory, IVehicleFactory -> SimpleVehiclesFactory,
//      IObstacleFactory "simple" -> SimpleObstacleFactory, IObstacleFactory "pit" -> PitObstacleFactory,
//      IGiftFactory -> GiftFactory, FinishLineFactory to itself, all single instances (bound).
//   5. UIButtonSignal, single instance (bound).
// Post-bindings: RunnerView -> RunnerMediator (race screen flow, bound), then the base's.
// A scene started without the game's random source gets its own for the factories and the model;
// the model's lane probe (over the scene's 2D colliders) and sound output are bound here too.

#include "game/shell/SignalContext.h"

namespace QuenbyKids::Runner {

class RunnerContext : public Quenby::Core::SignalContext {
public:
    static constexpr const char* SIMPLE_OBSTACLES = "simple";
    static constexpr const char* PIT_OBSTACLES = "pit";
    static constexpr const char* VEHICLES_RESOURCE = "vehicles";

    explicit RunnerContext(Engine::Inject::ContextView* view) : Quenby::Core::SignalContext(view) {}

protected:
    void MapBindings() override;
    void PostBindings() override;
};

}  // namespace QuenbyKids::Runner
