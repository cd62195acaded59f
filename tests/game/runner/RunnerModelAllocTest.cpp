// The race model's ticks between spawns (past the last spawn decision, before the finish
// line) allocate nothing, while the road objects still scroll and leave the road; and the
// shipped race scene's steady frames at full speed (the road, the vehicle, the objects
// scrolling and leaving, the HUD) allocate nothing while a child plays it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/testing/AllocationCounter.h"
#include "game/runner/factories/RunnerBaseConfig.h"
#include "game/runner/model/RunnerModel.h"
#include "game/state/SeededRandomSource.h"
#include "tests/game/runner/ModelFakes.h"
#include "tests/game/runner/RaceScene.h"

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

// Frames that spawn (objects made from their templates) or meet something (a lane press, a
// collision, a springboard, a pit, a gift: analytics, sounds, callbacks) are not steady and
// are left out; everything else is counted, objects leaving the road included.
TEST(RunnerModelAllocTest, SteadyFramesOfTheRaceSceneAtFullSpeedAllocateNothing) {
    RunnerTests::RaceScene race;
    ASSERT_TRUE(race.StartAtFullSpeed());
    const float startDistance = race.Model()->CurrentDistance();
    const float startProgress = race.ProgressShown();
    int steady = 0, spawns = 0, leaving = 0, events = 0;
    std::string allocating;
    allocating.reserve(4096);
    for (int frame = 0; steady < 300 && frame < 1500 && race.Model()->IsPlaying(); ++frame) {
        const bool pressed = race.Steer();
        const RunnerTests::RaceScene::Moment before = race.Now();
        const long count = Engine::Testing::AllocationCount();
        race.harness.Step();
        const long made = Engine::Testing::AllocationCount() - count;
        const RunnerTests::RaceScene::Moment after = race.Now();
        if (after.objects > before.objects) {
            ++spawns;
        } else if (pressed || !after.SameRideAs(before) || before.speed < RunnerModel::MaxSpeed) {
            ++events;
        } else {
            ++steady;
            if (after.objects < before.objects) ++leaving;
            if (made != 0) allocating += " frame " + std::to_string(frame) + ": " + std::to_string(made);
        }
    }
    EXPECT_EQ(steady, 300);
    EXPECT_EQ(allocating, "") << "steady frames that allocated";
    // The stretch was a race: objects came and went, the vehicle drove on, the HUD followed.
    EXPECT_GE(spawns, 2);
    EXPECT_GE(leaving, 1);
    EXPECT_GT(race.Model()->CurrentDistance(), startDistance + 300 * RunnerModel::MaxSpeed * 0.5f);
    EXPECT_GT(race.ProgressShown(), startProgress);
    EXPECT_GE(startProgress, 0.0f) << "the HUD shows the race's progress";
}
