// The race model's ticks between spawns (past the last spawn decision, before the finish
// line) allocate nothing, while the road objects still scroll and leave the road.

#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/AllocationCounter.h"
#include "game/runner/factories/RunnerBaseConfig.h"
#include "game/runner/model/RunnerModel.h"
#include "game/state/SeededRandomSource.h"
#include "tests/game/runner/ModelFakes.h"

namespace {

using namespace RunnerTests;
using QuenbyKids::Runner::Models::RunnerModel;

TEST(RunnerModelAllocTest, StepsBetweenSpawnsAllocateNothing) {
    std::vector<Made> made;
    int tick = 0;
    auto roads = std::make_shared<FakeRoadFactory>();
    auto vehicles = std::make_shared<FakeVehicleFactory>();
    auto simple = std::make_shared<FakeObstacleFactory>(std::vector<std::string>{"rock", "box", "tramp"}, "obstacle", made, tick);
    auto gifts = std::make_shared<FakeGiftFactory>(made, tick);
    RunnerModel model;
    model.SetServices(std::make_shared<QuenbyKids::Molari::Core::Services::SeededRandomSource>(3), std::make_shared<FakeProbe>(),
                      std::make_shared<FakeAudio>());
    model.SetRoadFactory(roads);
    model.SetVehicleFactory(vehicles);
    model.SetSimpleObstacleFactory(simple);
    model.SetGiftFactory(gifts);
    auto config = std::make_shared<QuenbyKids::Runner::Config::RunnerBaseConfig>();
    config->Key = "car";
    model.Launch(config, nullptr);
    while (model.CurrentDistance() < 200.0f) model.Tick();
    const std::size_t objects = made.size();
    const long before = Engine::Testing::AllocationCount();
    int ticks = 0;
    while (model.CurrentDistance() < 224.0f) {
        model.Tick();
        ++ticks;
    }
    EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
    EXPECT_GT(ticks, 100);
    EXPECT_EQ(made.size(), objects) << "no spawn in the measured stretch";
}

}  // namespace
