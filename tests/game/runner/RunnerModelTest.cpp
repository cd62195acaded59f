// The race model ticked directly, with fake views and factories and a seeded or scripted
// random source: the launch, the speed ramp, the spawn rules over many races, the
// obstacle queue, lane changes, the collision window, pits, gifts and the finish.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/runner/RunnerComponents.h"
#include "game/runner/factories/FinishLineFactory.h"
#include "game/runner/factories/RunnerBaseConfig.h"
#include "game/runner/model/RunnerModel.h"
#include "game/runner/views/FinishLineView.h"
#include "game/state/IPatientConfigModel.h"
#include "game/state/PatientModel.h"
#include "game/state/SeededRandomSource.h"
#include "game/state/SystemLocalClock.h"
#include "tests/framework/bundles/BundlesFixture.h"
#include "tests/game/runner/ModelFakes.h"
#include "tests/game/runner/RunnerFakes.h"

namespace {

using namespace RunnerTests;
using QuenbyKids::Runner::Models::RunnerModel;
using QuenbyKids::Runner::Views::ButtonAction;
namespace Core = QuenbyKids::Molari::Core;

// Only the keys matter here. All three accessors return the same string, "bear", which is the
// value the analytics checks expect after pers=, so those checks cannot tell which accessor the
// model reads.
class PatientConfig final : public Core::Config::IPatientConfigModel {
public:
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return sprite_; }
    const std::string& NameKey() const override { return key_; }
    const std::string& AssetKey() const override { return key_; }
    const std::string& SoundKey() const override { return key_; }

private:
    Engine::AssetRef<Engine::Sprite> sprite_;
    std::string key_ = "bear";
};

// Finish lines made from a template whose finish point stands 0.5 right of the line.
class TemplateFinishLines final : public QuenbyKids::Runner::Services::FinishLineFactory {
public:
    // Keeps a reference to the content, so the content has to outlive the factory and the rig that
    // holds it.
    explicit TemplateFinishLines(Engine::Content& contentIn) : content(contentIn) {}
    Views::FinishLineView* Create() override { return Create("finish"); }
    // The key is ignored: every call makes a fresh copy of the same template. A template that
    // cannot be loaded or instantiated gives null and leaves `made` untouched, so the size of
    // `made` counts only the lines that were created.
    Views::FinishLineView* Create(const std::string&) override {
        auto look = content.Load<Engine::ObjectTemplate>("FinishLine");
        Engine::GameObject* copy = look ? content.Instantiate(*look) : nullptr;
        if (copy == nullptr) return nullptr;
        made.push_back(copy->GetComponent<Views::FinishLineView>());
        return made.back();
    }
    Engine::Content& content;
    // Plain pointers to components of the instantiated objects, in the order of creation. The
    // factory does not own them.
    std::vector<Views::FinishLineView*> made;
};

// One race with its fakes; `tick` counts the model's ticks.
struct Rig {
    // Sets every service and factory before any launch. A test that needs one absent sets it to
    // null afterwards. The body can use the fakes because their member initialisers have already
    // run by then.
    explicit Rig(Engine::Content& content, std::shared_ptr<Core::Services::IRandomSource> randomIn)
        : random(std::move(randomIn)), finishes(std::make_shared<TemplateFinishLines>(content)) {
        model.SetServices(random, probe, audio);
        model.SetRoadFactory(roads);
        model.SetVehicleFactory(vehicles);
        model.SetSimpleObstacleFactory(simple);
        model.SetPitObstacleFactory(pits);
        model.SetGiftFactory(gifts);
        model.SetFinishLineFactory(finishes);
        model.SetAnalyticsService(analytics);
        model.Subscribe(&listener);
        model.SubscribePit(&listener);
    }
    // The number 5 given here and the "bear" of PatientConfig come back in the expected events as
    // "transport_N=5 pers=bear". The sound key is the part that tests vary, since it selects the
    // engine sound.
    void Launch(const std::string& soundKey = "Car") {
        auto config = std::make_shared<QuenbyKids::Runner::Config::RunnerBaseConfig>();
        config->Key = "car";
        config->SoundKey = soundKey;
        config->Number = 5;
        PatientConfig patientConfig;
        auto patient = std::make_shared<Core::Models::PatientModel>(
            patientConfig, QuenbyKids::Molari::ContentType::FREE, std::vector<Core::Models::ToolConfigPtr>{},
            std::vector<Core::DiseaseConfigPtr>{}, std::vector<QuenbyKids::Molari::StepTypes>{}, 0.0, 0,
            std::make_shared<Core::Services::SystemLocalClock>());
        model.Launch(config, patient);
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Counted before the model runs, so an object made during the model's first tick is
            // stamped 1, and distanceAt under the same number holds the distance after that tick's
            // movement. Calling model.Tick() directly skips this bookkeeping.
            ++tick;
            model.Tick();
            distanceAt[tick] = model.CurrentDistance();
        }
    }
    FakeVehicle& Vehicle() { return vehicles->vehicle; }
    // Matches by prefix because an event carries its parameters after its name: "race_let" also
    // counts "race_let transport_N=5 pers=bear let_N=7.0". rfind with position 0 can match only at
    // the start of the string.
    int Events(const std::string& prefix) const {
        return static_cast<int>(std::count_if(analytics->events.begin(), analytics->events.end(),
                                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }

    // The fake factories below are built with `tick` and `made` and stamp what they make through
    // them, so both have to be declared, and thus initialised, first.
    int tick = 0;
    std::map<int, float> distanceAt;
    std::vector<Made> made;
    std::shared_ptr<Core::Services::IRandomSource> random;
    std::shared_ptr<FakeProbe> probe = std::make_shared<FakeProbe>();
    std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeRoadFactory> roads = std::make_shared<FakeRoadFactory>();
    std::shared_ptr<FakeVehicleFactory> vehicles = std::make_shared<FakeVehicleFactory>();
    std::shared_ptr<FakeObstacleFactory> simple =
        std::make_shared<FakeObstacleFactory>(std::vector<std::string>{"rock", "box", "cone", "tramp"}, "obstacle", made, tick);
    std::shared_ptr<FakeObstacleFactory> pits =
        std::make_shared<FakeObstacleFactory>(std::vector<std::string>{"pit_star"}, "pit", made, tick);
    std::shared_ptr<FakeGiftFactory> gifts = std::make_shared<FakeGiftFactory>(made, tick);
    // Has no initialiser of its own because it needs the content, which arrives only through the
    // constructor.
    std::shared_ptr<TemplateFinishLines> finishes;
    RecordingListener listener;
    // Declared last so that it is destroyed first, while the listener it holds by raw address and
    // the fakes are still alive.
    RunnerModel model;
};

class RunnerModelTest : public BundlesFixture {
protected:
    // Prepares what a finish line needs to be instantiated: the template names its view by a type
    // string, so the runner's components must be registered before any test loads it.
    RunnerModelTest() {
        QuenbyKids::Runner::RegisterRunnerComponents(components);
        QuenbyKids::Runner::RegisterRunnerRecords(records);
        auto& scenes = world().Scenes();
        scenes.SetActiveScene(scenes.CreateScene("runner"));
        std::filesystem::create_directories(harness.GetPaths().resources);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test can load it.
        std::ofstream(harness.GetPaths().resources / "FinishLine.template.json")
            << R"({"name": "Finish", "components": [{"type": "QuenbyKids.Runner.Views.FinishLineView", "fields": {"_finishPoint": "Point"}}],
                  "children": [{"name": "Point", "position": [0.5, 0, 0]}]})";
        // The pause flag is static and shared by all models, so one test could freeze the next. It
        // is cleared both here and in the destructor; the speed ramp test, for one, ends with it
        // set.
        RunnerModel::isPause = false;
    }
    ~RunnerModelTest() override { RunnerModel::isPause = false; }

    // Each draw falls back to the one constant, which makes a race predictable: 0 takes the lowest
    // choice, such as the first key or lane, and a value just below 1 takes the highest. The rig
    // lives on the heap because the model holds the address of its listener, so it must not move.
    std::unique_ptr<Rig> MakeRig(float constant = 0.99f) {
        auto scripted = std::make_shared<ScriptedRandom>();
        scripted->fallback = constant;
        return std::make_unique<Rig>(*content, scripted);
    }
};

// In each case the factories from the n-th on are all missing at once, so the message shows which
// one is checked first. With one set, for example, vehicles, obstacles and gifts are all absent,
// yet the vehicle factory has to be the one named.
TEST_F(RunnerModelTest, LaunchChecksTheRequiredFactoriesInOrderWithTheirMessages) {
    struct Case {
        int factoriesSet;  // road, vehicle, simple obstacles, gifts: the first n are set
        const char* message;
    } const cases[] = {{0, "Не задана фабрика дорог"},
                       {1, "Не задана фабрика транспорта"},
                       {2, "Не задана фабрика препятсвий"},
                       {3, "Не задана фабрика подарков"},
                       {4, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factoriesSet);
        auto rig = MakeRig();
        if (c.factoriesSet < 1) rig->model.SetRoadFactory(nullptr);
        if (c.factoriesSet < 2) rig->model.SetVehicleFactory(nullptr);
        if (c.factoriesSet < 3) rig->model.SetSimpleObstacleFactory(nullptr);
        if (c.factoriesSet < 4) rig->model.SetGiftFactory(nullptr);
        // The pit and finish-line factories are not required.
        rig->model.SetPitObstacleFactory(nullptr);
        // Removed in every case, the last one included, so the successful launch also proves that
        // a race can start without these two.
        rig->model.SetFinishLineFactory(nullptr);
        if (c.message == nullptr) {
            EXPECT_NO_THROW(rig->Launch());
            EXPECT_TRUE(rig->model.IsPlaying());
            continue;
        }
        try {
            rig->Launch();
            // Reached only if the launch did not throw. Without it a missing check in the model
            // would pass this case unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // A refused launch must not leave the model half started.
        EXPECT_FALSE(rig->model.IsPlaying());
    }
}

TEST_F(RunnerModelTest, LaunchPutsTheVehicleOnLaneOneSpeaksAndStartsTheEngineOfItsFamily) {
    struct Case {
        const char* soundKey;
        const char* engine;  // the looped sound at the FX group's volume, or null
    } const cases[] = {{"Car", "play 603 g0 v0.50 loop"}, {"Ambulance", "play 603 g0 v0.50 loop"},
                       {"Bicycle", "play 606 g0 v0.50 loop"}, {"Moped", "play 630 g0 v0.50 loop"},
                       {"", nullptr}, {"Truck", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soundKey);
        RunnerModel::isPause = true;  // left over from a race left during a hint
        auto rig = MakeRig();
        rig->Launch(c.soundKey);
        EXPECT_FALSE(RunnerModel::isPause);
        EXPECT_TRUE(rig->model.IsPlaying());
        EXPECT_EQ(rig->model.CurrentTrack(), 1);
        // The height of lane 1 on the fake road; lane 0 lies at -3.6.
        EXPECT_FLOAT_EQ(rig->Vehicle().y, -2.4f);
        EXPECT_EQ(rig->Vehicle().listener, &rig->model);
        ASSERT_FALSE(rig->analytics->events.empty());
        EXPECT_EQ(rig->analytics->events[0], "race_transport_open transport_N=5 pers=bear");
        // The whole log is compared, so the order counts as well: group 1 is released, then the
        // voice plays on it, then the engine loops on group 0. A key outside the known families,
        // such as "Truck", or an empty one must leave just the first two entries.
        std::vector<std::string> expected{"release g1", "play 2312 g1 v1.00"};
        if (c.engine != nullptr) expected.push_back(c.engine);
        EXPECT_EQ(rig->audio->log, expected);
        // The gift limit is drawn at launch. With this rig's constant draws it is the same in each
        // case, so only the allowed range from 1 to 4 is checked; the seeded races vary it.
        EXPECT_GE(rig->model.MaxGifts(), 1);
        EXPECT_LE(rig->model.MaxGifts(), 4);
        EXPECT_EQ(rig->model.PitsLeft(), 3);
    }
}

TEST_F(RunnerModelTest, SpeedRampsByOneThousandthToTheTopAndAPauseFreezesTheRoadButNotTheRamp) {
    auto rig = MakeRig();
    EXPECT_FLOAT_EQ(rig->model.MaxDistance(), 250.0f);
    // Ticks the model directly, so the rig's counter stays at 0 and the cases below count from the
    // launch.
    rig->model.Tick();
    EXPECT_FLOAT_EQ(rig->model.Speed(), 0.0f) << "nothing before the launch";
    rig->Launch();
    struct Case {
        int ticksSoFar;
        // Speed grows by 0.001 a tick up to 0.195, so the top is reached on tick 195 and tick 300
        // reads the same.
        float speed;
    } const cases[] = {{1, 0.001f}, {100, 0.1f}, {195, 0.195f}, {300, 0.195f}};
    float distance = 0.0f;
    int done = 0;
    for (const auto& c : cases) {
        for (; done < c.ticksSoFar; ++done) {
            rig->Tick();
            // Adds the speed after each tick, which states that a tick moves the road by its new
            // speed. After 100 ticks that is 0.001 * (1 + ... + 100) = 5.05.
            distance += rig->model.Speed();
        }
        EXPECT_NEAR(rig->model.Speed(), c.speed, 1e-4f) << c.ticksSoFar;
        EXPECT_NEAR(rig->model.CurrentDistance(), distance, 1e-3f) << c.ticksSoFar;
        EXPECT_FLOAT_EQ(rig->Vehicle().lastSpeed, rig->model.Speed());
    }
    const int roadTicks = rig->roads->road.ticks;
    const std::size_t objects = rig->made.size();
    RunnerModel::isPause = true;
    // At top speed 200 ticks would cover 39 units of road, so a pause that leaked would show
    // clearly in the distance.
    rig->Tick(200);
    EXPECT_NEAR(rig->model.CurrentDistance(), distance, 1e-3f);
    EXPECT_EQ(rig->roads->road.ticks, roadTicks);
    EXPECT_EQ(rig->made.size(), objects) << "no spawn falls due while paused";
    // Lane changes still work during a pause.
    rig->model.Action(ButtonAction::Up);
    EXPECT_EQ(rig->model.CurrentTrack(), 2);
}

// Every rule of spawning, checked on whole races drawn from many seeds.
TEST_F(RunnerModelTest, TheSpawnRulesHoldOverWholeRaces) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Rig rig(*content, std::make_shared<Core::Services::SeededRandomSource>(seed));
        rig.Launch();
        const float screen = rig.model.ScreenSize();
        int finishTick = 0;
        float finishX = 0.0f;
        // The tick limit only keeps a race that never finishes from hanging the test. An
        // undisturbed race takes about 1380 ticks: 195 to cover the first 19.1 units, then the
        // rest at 0.195 each.
        while (rig.model.IsPlaying() && rig.tick < 10000) {
            rig.Tick();
            // An object that passes this left edge has to be off the list by the end of the same
            // tick, or the next look at the list finds it.
            for (auto* object : rig.model.OnRoadObjects()) EXPECT_GE(object->Position(), -(screen / 1.5f));
            if (finishTick == 0 && !rig.finishes->made.empty()) {
                finishTick = rig.tick;
                // Read in the tick the line appears, before later ticks can scroll it away from
                // its starting place.
                finishX = rig.finishes->made[0]->Position();
            }
        }
        ASSERT_FALSE(rig.model.IsPlaying());
        EXPECT_GT(rig.model.CurrentDistance(), 250.0f);

        // The finish line: once, 35 ahead of the vehicle, when 25 or less remained.
        ASSERT_EQ(rig.finishes->made.size(), 1u);
        // The vehicle stands at x = -5, so 35 ahead of it is 30.
        EXPECT_FLOAT_EQ(finishX, -5.0f + 35.0f);
        EXPECT_LE(250.0f - rig.distanceAt[finishTick], 25.0f);
        // Together with the check above this pins the line to the first tick that qualifies: one
        // tick earlier more than 25 still remained.
        EXPECT_GT(250.0f - rig.distanceAt[finishTick - 1], 25.0f);

        // Decisions by tick, in order.
        std::map<int, std::vector<const Made*>> decisions;
        // Objects made in the same tick belong to one decision. The map keeps the decisions in
        // tick order, which the running counts below depend on.
        for (const auto& m : rig.made) decisions[m.tick].push_back(&m);
        ASSERT_FALSE(decisions.empty());
        EXPECT_EQ(decisions.begin()->first, 1) << "the first tick decides";
        int pits = 0, gifts = 0, sincePit = 0;
        std::string lastKey;
        bool first = true;
        for (const auto& [tick, group] : decisions) {
            const float distance = rig.distanceAt[tick];
            // Measured at a point one and a half screens ahead of the distance covered, not at the
            // vehicle, so that nothing is placed in the last 25 units before the end.
            EXPECT_GT(250.0f - (distance + 1.5f * screen), 25.0f) << "a decision this close to the end";
            // The first object tells the kind of the whole decision.
            const bool pit = group[0]->kind == "pit";
            const bool gift = group[0]->kind == "gift";
            if (first) {
                EXPECT_FALSE(pit || gift) << "no pit or gift on the first decision";
            }
            first = false;
            // Five decisions in a row without a pit force the next one to be a pit while fewer
            // than three have been made. In a race that draws none by chance, decisions 1 to 5
            // raise the count to 5 and the sixth must be a pit.
            if (pits < 3 && sincePit >= 5) {
                EXPECT_TRUE(pit) << "a pit is due at tick " << tick;
            }
            // A pit goes before a gift that is due, so a decision that made one is excused and the
            // gift is expected at the next. The mark is 0.33 * 250 = 82.5 units.
            if (!pit && gifts == 0 && distance / 250.0f > 0.33f) {
                EXPECT_TRUE(gift) << "the first gift is due at tick " << tick;
            }
            // The second gift falls due past 165 units, and only in races whose drawn limit allows
            // more than one.
            if (!pit && gifts == 1 && gifts < rig.model.MaxGifts() && distance / 250.0f > 0.66f) {
                EXPECT_TRUE(gift) << "the second gift is due at tick " << tick;
            }
            std::set<int> lanes;
            for (const Made* m : group) {
                if (m->kind == "pit") {
                    EXPECT_EQ(m->state->track, 1);
                }
                if (m->kind == "gift") {
                    EXPECT_GE(m->state->track, 1) << "never on lane 0";
                }
                if (m->kind == "obstacle" && m->state->key == "tramp") {
                    EXPECT_LT(m->state->track, 2) << "not on the top lane";
                }
                // Springboards are left out of both rules. lastKey is kept across groups and
                // across pits, gifts and springboards, so rock, springboard, rock would still
                // count as a repeat.
                if (m->kind == "obstacle" && m->state->key != "tramp") {
                    EXPECT_TRUE(lanes.insert(m->state->track).second) << "two obstacles of a group on one lane";
                    EXPECT_NE(m->state->key, lastKey) << "the same obstacle twice in a row";
                    lastKey = m->state->key;
                }
            }
            EXPECT_LE(group.size(), 2u);
            pits += pit;
            gifts += gift;
            // Updated after the checks, so each decision is judged by what came before it.
            sincePit = pit ? 0 : sincePit + 1;
        }
        EXPECT_LE(pits, 3);
        EXPECT_EQ(gifts, rig.model.GeneratedGifts());
        EXPECT_LE(gifts, rig.model.MaxGifts());
        EXPECT_GE(gifts, 1);
        EXPECT_EQ(rig.Events("race_present_see"), gifts);
    }
}

TEST_F(RunnerModelTest, AScriptedRaceSpawnsTheFirstPitAndGiftAsSoonAsTheyAreAllowed) {
    // Every draw is 0: r1 = 0 asks for a pit, r2 = 0 for a gift, the first key and lane are picked.
    auto rig = MakeRig(0.0f);
    // One obstacle per decision, so that the indices into `made` below can be read as decision
    // numbers.
    rig->roads->road.perGroup = 1;
    rig->simple->keys = {"tramp", "rock"};
    rig->Launch();
    rig->Tick(1);
    ASSERT_EQ(rig->made.size(), 1u);
    EXPECT_EQ(rig->made[0].state->key, "tramp") << "too early for a pit or a gift";
    EXPECT_EQ(rig->made[0].state->track, 0);
    EXPECT_EQ(rig->Events("race_springboard_see"), 1);
    while (rig->made.size() < 3 && rig->tick < 3000) rig->Tick();
    ASSERT_GE(rig->made.size(), 3u);
    EXPECT_EQ(rig->made[1].kind, "pit");
    EXPECT_EQ(rig->made[2].kind, "pit") << "r1 below 10 keeps asking for pits while some are left";
    while (rig->model.PitsLeft() > 0 && rig->tick < 3000) rig->Tick();
    while (rig->model.GeneratedGifts() == 0 && rig->tick < 3000) rig->Tick();
    EXPECT_EQ(rig->made.back().kind, "gift");
    // The loop above stops in the tick that makes the gift, so the gift is the last object made.
    // It had to wait for the pits to run out, because with both draws at 0 the pit wins.
    EXPECT_EQ(rig->made.back().state->track, 1) << "the lowest lane a gift may take";
    EXPECT_EQ(rig->model.MaxGifts(), 1);
    EXPECT_EQ(rig->audio->log.back(), "play 638 g0 v1.00") << "the first gift";
    // Long enough to run past the finish, so the count covers the rest of the race.
    rig->Tick(3000);
    EXPECT_EQ(rig->model.GeneratedGifts(), 1) << "a race with one gift never spawns a second";
}

TEST_F(RunnerModelTest, ASpringboardDrawnForTheTopLaneStandsOneLaneLower) {
    auto rig = MakeRig(0.999f);  // the last key and the top lane
    rig->simple->keys = {"rock", "tramp"};
    rig->Launch();
    rig->Tick(1);
    ASSERT_EQ(rig->made.size(), 1u);
    EXPECT_EQ(rig->made[0].state->key, "tramp");
    // The draw gives lane 2, the top one, and the springboard is moved down to lane 1. Whole races
    // check the same limit.
    EXPECT_EQ(rig->made[0].state->track, 1);
}

TEST_F(RunnerModelTest, TheObstacleQueueNeverGivesTheSameKeyTwiceInARow) {
    struct Case {
        std::vector<std::string> keys;
        // The keys the queue may hand out. A "tramp" in the list is missing from this set, so the
        // queue must skip it.
        std::set<std::string> expected;
    } const cases[] = {{{"a", "b"}, {"a", "b"}}, {{"a", "b", "c"}, {"a", "b", "c"}}, {{"a", "tramp", "b"}, {"a", "b"}},
                       {{"a"}, {"a"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.size());
        Rig rig(*content, std::make_shared<Core::Services::SeededRandomSource>(7));
        rig.simple->keys = c.keys;
        rig.Launch();
        std::set<std::string> seen;
        std::string last;
        for (int i = 0; i < 300; ++i) {
            const std::string key = rig.model.NextSimpleObstacleKey();
            seen.insert(key);
            // With a single key a repeat cannot be avoided, so the rule is checked only where
            // there are at least two to choose from.
            if (c.expected.size() >= 2) {
                EXPECT_NE(key, last) << i;
            }
            last = key;
        }
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(RunnerModelTest, LaneChangesStayOnTheRoadWaitForTheMoveAndAreRefusedByAnObstacleAhead) {
    auto rig = MakeRig();
    rig->model.Action(ButtonAction::Up);
    EXPECT_TRUE(rig->Vehicle().moves.empty()) << "ignored before the launch";
    rig->Launch();
    auto& vehicle = rig->Vehicle();
    // The rows run in order on one vehicle, so each starts from the lane and movement the previous
    // one left. A row after a refused action needs no arrival first, because no move was started.
    struct Case {
        ButtonAction action;
        bool arriveFirst;
        bool blocked;
        // CurrentTrack is the aim, not the place: it changes as soon as a move starts, so the
        // first row already reads 2 while the vehicle is still on its way.
        int track;  // the lane aimed at afterwards
    } const cases[] = {
        {ButtonAction::Up, false, false, 2},    {ButtonAction::Down, false, false, 2},  // still moving
        {ButtonAction::Up, true, false, 2},                                            // the top lane
        {ButtonAction::Down, false, false, 1},  {ButtonAction::Left, true, false, 1},  // not a lane action
        {ButtonAction::Down, true, true, 1},                                           // an obstacle ahead
        {ButtonAction::Down, false, false, 0},  {ButtonAction::Down, true, false, 0},  // the bottom lane
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        if (c.arriveFirst) vehicle.Arrive();
        rig->probe->blocked = c.blocked;
        const std::size_t moves = vehicle.moves.size();
        const int before = rig->model.CurrentTrack();
        rig->model.Action(c.action);
        EXPECT_EQ(rig->model.CurrentTrack(), c.track);
        // A change of lane sends exactly one move to the vehicle, and a refused action sends none.
        EXPECT_EQ(vehicle.moves.size() - moves, before != c.track ? 1u : 0u);
        if (vehicle.moves.size() > moves) {
            EXPECT_FLOAT_EQ(vehicle.moves.back(), rig->roads->road.lanes[static_cast<std::size_t>(c.track)]);
        }
        if (c.blocked) {
            EXPECT_EQ(vehicle.moves.size(), moves);
            ASSERT_FALSE(rig->probe->asked.empty());
            const auto& ask = rig->probe->asked.back();
            // The height is that of lane 0, the lane asked for, although the vehicle still stands
            // on lane 1 at -2.4.
            EXPECT_EQ(ask.origin, Engine::Vec2(-5.0f, -3.6f)) << "from the vehicle on the target lane";
            EXPECT_EQ(ask.direction, Engine::Vec2(1.0f, 0.0f));
            EXPECT_FLOAT_EQ(ask.distance, 2.0f);
        }
    }
}

// During a lane change both lanes matter. Early on, the lane being left still counts and an
// obstacle there is a hit; later it is ignored. An obstacle on the target lane turns the vehicle
// back while there is time and is a hit near the end of the move.
TEST_F(RunnerModelTest, TheCollisionWindowDecidesBetweenTurningBackAndAHit) {
    struct Case {
        const char* name;
        // Also sets the speed, since each tick adds 0.001: 150 ticks give 0.15, enough for a
        // springboard to launch the vehicle, while 80 give 0.08 and the springboard acts as an
        // ordinary obstacle.
        int ticks;        // the speed reached
        bool changing;    // a lane change from 1 to 2 is under way
        float progress;
        int track;        // the obstacle's lane
        const char* key;
        int expectTrack;  // the lane aimed at afterwards
        bool hit;         // "race_let", a stop and a fade
        bool jump;
    } const cases[] = {
        {"left lane early", 20, true, 0.2f, 1, "rock", 1, true, false},
        {"left lane late", 20, true, 0.3f, 1, "rock", 2, false, false},
        {"target lane early", 20, true, 0.5f, 2, "rock", 1, false, false},
        {"target lane late", 20, true, 0.9f, 2, "rock", 2, true, false},
        {"another lane", 20, true, 0.5f, 0, "rock", 2, false, false},
        {"on the lane", 20, false, 0.0f, 1, "rock", 1, true, false},
        {"beside the lane", 20, false, 0.0f, 0, "rock", 1, false, false},
        {"springboard near top speed", 150, false, 0.0f, 1, "tramp", 1, false, true},
        {"springboard too slow", 80, false, 0.0f, 1, "tramp", 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = MakeRig();
        rig->Launch();
        rig->Tick(c.ticks);
        auto& vehicle = rig->Vehicle();
        if (c.changing) {
            rig->model.Action(ButtonAction::Up);
            // Set by hand after the action has started the move, because the case needs an exact
            // point within the lane change.
            vehicle.progress = c.progress;
        }
        // Taken after the lane change has begun, so the only move that can be added below is the
        // one turning back.
        const std::size_t moves = vehicle.moves.size();
        FakeObstacle obstacle;
        obstacle.SetTrack(c.track);
        obstacle.SetKey(c.key);
        vehicle.listener->FacedWithObstacles(obstacle);
        EXPECT_EQ(rig->model.CurrentTrack(), c.expectTrack);
        EXPECT_EQ(rig->Events("race_let"), c.hit ? 1 : 0);
        EXPECT_EQ(vehicle.stops, c.hit ? 1 : 0);
        // The fade is given a callback only on a hit, so an empty one means the obstacle was left
        // alone.
        EXPECT_EQ(static_cast<bool>(obstacle.hide), c.hit);
        EXPECT_EQ(vehicle.jumps, c.jump ? 1 : 0);
        EXPECT_EQ(rig->Events("race_springboard_take"), c.jump ? 1 : 0);
        // Covers both ways back to lane 1: the hit on the lane being left, and the escape from an
        // obstacle on the target lane.
        const bool turnedBack = c.changing && c.expectTrack == 1;
        EXPECT_EQ(vehicle.moves.size(), moves + (turnedBack ? 1 : 0));
        if (c.hit) {
            EXPECT_EQ(rig->analytics->events.back(), "race_let transport_N=5 pers=bear let_N=7.0");
            EXPECT_EQ(rig->audio->log.back(), "release g0") << "the engine stops";
            rig->Tick();
            // The speed drops to 0 and stays there, because the ramp waits until the obstacle has
            // faded.
            EXPECT_FLOAT_EQ(rig->model.Speed(), 0.0f);
            // Once faded, the vehicle drives on towards its lane, the engine starting again.
            vehicle.Arrive();
            // Runs the callback the model handed to the fade, as the end of the animation would.
            // It has to send a move itself: in the "on the lane" case no lane change came before,
            // and the next line still expects one, to lane 1.
            obstacle.hide();
            EXPECT_FLOAT_EQ(vehicle.moves.back(), rig->roads->road.lanes[static_cast<std::size_t>(c.expectTrack)]);
            EXPECT_TRUE(rig->model.CanChangeTrack());
            EXPECT_EQ(rig->audio->log.back(), "play 603 g0 v0.50 loop");
            rig->Tick();
            EXPECT_GT(rig->model.Speed(), 0.0f);
        }
        if (c.jump) {
            EXPECT_FALSE(rig->model.CanChangeTrack()) << "in the air";
            vehicle.endJump();
            EXPECT_TRUE(rig->model.CanChangeTrack());
        }
    }
}

// A pit stops the vehicle as a hit does, but it is reported to the pit listener rather than as
// "race_let", and only PlateToPit starts the race again.
TEST_F(RunnerModelTest, APitStopsTheRaceUntilAPlateClosesIt) {
    auto rig = MakeRig();
    rig->Launch();
    rig->Tick(50);
    FakePit pit;
    // The vehicle is on lane 1, where an ordinary obstacle on lane 0 would simply be passed.
    pit.SetTrack(0);  // the pit's lane is not compared
    rig->Vehicle().listener->FacedWithObstacles(pit);
    ASSERT_EQ(rig->listener.pits.size(), 1u);
    EXPECT_EQ(rig->listener.pits[0], &pit);
    EXPECT_TRUE(rig->model.IsFacedWithPit());
    EXPECT_EQ(rig->Vehicle().stops, 1);
    EXPECT_EQ(rig->Events("race_let"), 0);
    rig->Tick();
    EXPECT_FLOAT_EQ(rig->model.Speed(), 0.0f);
    const std::size_t moves = rig->Vehicle().moves.size();
    rig->model.Action(ButtonAction::Up);
    EXPECT_EQ(rig->Vehicle().moves.size(), moves) << "no lane change at a pit";

    // Ends the wait: the engine loop and the road effect come back, the speed ramps up from 0 and
    // lane changes are allowed again.
    rig->model.PlateToPit();
    EXPECT_FALSE(rig->model.IsFacedWithPit());
    EXPECT_EQ(rig->audio->log.back(), "play 603 g0 v0.50 loop");
    EXPECT_EQ(rig->Vehicle().roadEffect.back(), true);
    rig->Tick();
    EXPECT_GT(rig->model.Speed(), 0.0f);
    rig->model.Action(ButtonAction::Up);
    EXPECT_EQ(rig->model.CurrentTrack(), 2);
}

TEST_F(RunnerModelTest, ACollectedGiftLeavesTheRoadFliesAndIsReported) {
    auto rig = MakeRig(0.0f);
    rig->Launch();
    while (rig->model.GeneratedGifts() == 0 && rig->tick < 3000) rig->Tick();
    // The fake factory keeps the gift alive, so the pointer is still valid after the gift has left
    // the road.
    Views::IGiftView* gift = rig->gifts->gifts.at(0).get();
    // A reference to the model's own list, not a copy, so the second search below sees the
    // removal.
    const auto& road = rig->model.OnRoadObjects();
    // Converted to the type the list holds, so that the search compares pointers to the same base.
    ASSERT_NE(std::find(road.begin(), road.end(), static_cast<Views::IOnRoadObject*>(gift)), road.end());
    rig->Vehicle().listener->CollectGift(*gift);
    EXPECT_EQ(std::find(road.begin(), road.end(), static_cast<Views::IOnRoadObject*>(gift)), road.end());
    EXPECT_EQ(rig->gifts->gifts[0]->collects, 1);
    EXPECT_EQ(rig->audio->log.back(), "play 20007 g0 v1.00");
    ASSERT_EQ(rig->listener.gifts.size(), 1u);
    EXPECT_EQ(rig->listener.gifts[0], gift);
}

TEST_F(RunnerModelTest, TheFinishDrivesTheVehicleToTheFinishPointAndThenReportsIt) {
    auto rig = MakeRig();
    rig->Launch();
    while (rig->model.IsPlaying() && rig->tick < 5000) rig->Tick();
    ASSERT_FALSE(rig->model.IsPlaying());
    ASSERT_EQ(rig->finishes->made.size(), 1u);
    ASSERT_EQ(rig->Vehicle().horizontal.size(), 1u);
    // The target is the template's child point, 0.5 to the right of the line itself, read in world
    // space.
    EXPECT_FLOAT_EQ(rig->Vehicle().horizontal[0], rig->finishes->made[0]->FinishPoint()->GetTransform().Position().x);
    // The finish has two stages: crossing the line ends play and sends the vehicle off, and the
    // listener hears of it only once the vehicle arrives.
    EXPECT_EQ(rig->listener.finishes, 0) << "not before the vehicle has arrived";
    const std::size_t moves = rig->Vehicle().moves.size();
    // The lanes are closed during this last drive, so the action must not start a move.
    rig->model.Action(ButtonAction::Down);
    EXPECT_EQ(rig->Vehicle().moves.size(), moves);
    rig->Vehicle().Arrive();
    EXPECT_EQ(rig->listener.finishes, 1);
    EXPECT_EQ(rig->Vehicle().stops, 1);
    const float distance = rig->model.CurrentDistance();
    // Ticks after the finish must change nothing, since the caller may go on ticking the model.
    rig->Tick(10);
    EXPECT_FLOAT_EQ(rig->model.CurrentDistance(), distance);
}

}  // namespace
