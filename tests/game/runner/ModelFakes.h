/*
 * Lets the race model run with no scene, assets or devices behind it. The factories hand out views
 * that keep plain public state, and a test reads that state or sets it to steer the model.
 * Obstacle and gift factories also append to a log shared with the test, stamped from the test's
 * own tick counter, so creation order can be compared across factories. Nothing here advances by
 * itself: moves finish when the test calls Arrive, and stored callbacks run when the test invokes
 * them.
 */
#pragma once
// Stand-ins for the race model's collaborators: a road, a vehicle and road objects that
// record what the model does to them, factories that make them, an obstacle probe with
// a set answer, the sound output and the analytics service.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/runner/factories/IGiftFactory.h"
#include "game/runner/factories/IObstacleFactory.h"
#include "game/runner/factories/IRoadFactory.h"
#include "game/runner/factories/IVehicleFactory.h"
#include "game/runner/model/IObstacleProbe.h"
#include "game/runner/model/IRunnerAudio.h"
#include "game/runner/model/IRunnerModelListener.h"
#include "game/runner/model/IRunnerPitListener.h"
#include "game/runner/views/IGiftView.h"
#include "game/runner/views/IPitObstacleView.h"
#include "game/runner/views/IRoadView.h"
#include "game/runner/views/IVehicleView.h"
#include "services/analytics/IAnalyticsService.h"

namespace RunnerTests {

namespace Views = QuenbyKids::Runner::Views;
namespace Factories = QuenbyKids::Runner::Services;

// Kept apart from the view classes so that a Made entry can point at the state of an obstacle, a
// pit or a gift alike.
struct RoadObjectState {
    Engine::Vec2 position{};
    // Stays -1 until SetTrack is called, which tells an object never given a lane from one in lane
    // 0.
    int track = -1;
    std::string key;
    bool destroyed = false;
};

// What every object on the road records; shared by the obstacle and gift stand-ins.
class FakeRoadObject : public virtual Views::IOnRoadObject {
public:
    void MoveImmediate(Engine::Vec2 p) override { s.position = p; }
    // The speed is taken as the distance for one tick, with no time step: from x 10 a speed of 0.5
    // gives 9.5.
    void Tick(float speed) override { s.position.x -= speed; }
    float Position() const override { return s.position.x; }
    int Track() const override { return s.track; }
    void SetTrack(int track) override { s.track = track; }
    const std::string& Key() const override { return s.key; }
    void SetKey(std::string key) override { s.key = std::move(key); }
    // Just sets a flag. The factory still owns the object, so a test can inspect it after the
    // model has destroyed it.
    void DestroyObject() override { s.destroyed = true; }

    RoadObjectState s;
};

class FakeObstacle : public FakeRoadObject, public virtual Views::IObstacleView {
public:
    float Number() const override { return number; }
    void DestroyObstacle() override { DestroyObject(); }
    // The callback is kept and not run; a test calls hide itself to play the end of the hiding. A
    // second call replaces the first callback.
    void HideAfterColision(std::function<void()> onHide) override { hide = std::move(onHide); }

    float number = 7.0f;
    std::function<void()> hide;
};

// A pit that finishes nothing: it drops the callbacks it is given, so the inherited hide stays
// empty and closing it has no visible result. ClosePit returns the pit itself so that calls can be
// chained.
class FakePit final : public FakeObstacle, public Views::IPitObstacleView {
public:
    // Overrides the base getter, so changing the inherited number field has no effect on a pit.
    float Number() const override { return 0.0f; }
    void HideAfterColision(std::function<void()>) override {}
    Views::RunnerPitType PitType() const override { return Views::RunnerPitType::STAR; }
    Views::IPitObstacleView& ClosePit(Engine::Vec2) override { return *this; }
    const std::string& SoundKey() const override { return soundKey; }
    void OnCompleteMove(std::function<void()>) override {}
    std::string soundKey = "Star";
};

class FakeGift final : public FakeRoadObject, public Views::IGiftView {
public:
    void Collect() override { ++collects; }
    void SetCollectEndPoint(Engine::Vec2) override {}
    int collects = 0;
};

class FakeRoad final : public Views::IRoadView {
public:
    // Track 1 gives -2.4 with the default lanes. A negative or too large track makes at() throw,
    // so a wrong lane index fails loudly instead of reading stray memory.
    float PositionForTrack(int track) const override { return lanes.at(static_cast<std::size_t>(track)); }
    // Follows the lanes vector, so a test changes the number of tracks by editing lanes.
    int CountTracks() const override { return static_cast<int>(lanes.size()); }
    int SimpleObstaclesPerGeneration() const override { return perGroup; }
    float MaxObstaclesOffsetPerGeneration() const override { return 15.0f; }
    float MinObstaclesOffsetPerGeneration() const override { return 10.0f; }
    void Tick(float) override { ++ticks; }
    std::vector<float> lanes{-3.6f, -2.4f, -1.2f};
    int perGroup = 2;
    int ticks = 0;
};

// Records the commands given to it. Move and MoveHorizontal note their target and set moving, but
// leave the position alone; y changes through MoveImmediate or by a test writing it.
class FakeVehicle final : public Views::IVehicleView {
public:
    Engine::Vec2 WorldPosition() const override { return {-5.0f, y}; }
    void Tick(float speed, float) override { lastSpeed = speed; }
    void MoveImmediate(float value) override { y = value; }
    IVehicleView& Move(float value) override {
        moves.push_back(value);
        moving = true;
        return *this;
    }
    IVehicleView& MoveHorizontal(float value) override {
        horizontal.push_back(value);
        moving = true;
        return *this;
    }
    void Offest(float) override {}
    bool IsMoving() const override { return moving; }
    // The test sets progress by hand, and it shows only during a move; at rest the answer is 0
    // whatever the field holds.
    float MovingProgress() const override { return moving ? progress : 0.0f; }
    IVehicleView& JumpAnimation() override {
        ++jumps;
        return *this;
    }
    IVehicleView& StopAnimation() override {
        ++stops;
        return *this;
    }
    void Subscribe(Views::IVehicleListener* l) override { listener = l; }
    void ToggleRoadEffect(bool show) override { roadEffect.push_back(show); }
    // Holds one action for both kinds of move; a later call replaces an action that has not run
    // yet.
    IVehicleView& OnCompleteMove(std::function<void()> action) override {
        endMove = std::move(action);
        return *this;
    }
    // Arrive does not run this one; a test invokes endJump itself.
    IVehicleView& OnCompleteJump(std::function<void()> action) override {
        endJump = std::move(action);
        return *this;
    }
    // The running move arrives.
    void Arrive() {
        // Cleared before the action runs, so an action that starts another move leaves the vehicle
        // moving.
        moving = false;
        // exchange empties endMove before the call, so the action runs once and may register a
        // follow-up without it being wiped. With no action set, nothing is called.
        if (auto action = std::exchange(endMove, nullptr)) action();
    }

    float y = 0.0f;
    float lastSpeed = 0.0f;
    bool moving = false;
    float progress = 0.0f;
    std::vector<float> moves, horizontal;
    std::vector<bool> roadEffect;
    int jumps = 0, stops = 0;
    Views::IVehicleListener* listener = nullptr;
    std::function<void()> endMove, endJump;
};

class FakeRoadFactory final : public Factories::IRoadFactory {
public:
    void Init(Engine::GameObject*) override {}
    std::vector<std::string> AllKeys() const override { return {"main"}; }
    bool IsLoaded() const override { return true; }
    // Hands out the address of the one member road, so repeated calls share state and the factory
    // must outlive its users. Any key but "main" gives null.
    Views::IRoadView* Create(const std::string& key) override { return key == "main" ? &road : nullptr; }
    FakeRoad road;
};

class FakeVehicleFactory final : public Factories::IVehicleFactory {
public:
    void Init(Engine::GameObject*) override {}
    std::vector<std::string> AllKeys() const override { return {"car"}; }
    bool IsLoaded() const override { return true; }
    Views::IVehicleView* Create(const std::string& key) override { return key == "car" ? &vehicle : nullptr; }
    // No vehicle has a config record here, so code under test gets null for every key.
    std::shared_ptr<const QuenbyKids::Runner::Config::RunnerBaseConfig> Record(const std::string&) const override {
        return nullptr;
    }
    FakeVehicle vehicle;
};

// What a factory made, in order, with the tick it was made in.
struct Made {
    std::string kind;  // "obstacle", "pit", "gift"
    // Points into the live object, not a snapshot: a test reading it later sees the current
    // position, track and destroyed flag. It is valid while the factory that made the object
    // exists.
    RoadObjectState* state;
    int tick;
};

class FakeObstacleFactory final : public Factories::IObstacleFactory {
public:
    // The log and the tick counter are held by reference, so both must be variables that outlive
    // the factory. The counter is read at each creation, so the test just advances its own
    // variable.
    FakeObstacleFactory(std::vector<std::string> keysIn, std::string kindIn, std::vector<Made>& logIn, const int& tickIn)
        : keys(std::move(keysIn)), kind(std::move(kindIn)), log(logIn), tick(tickIn) {}
    void Init(Engine::GameObject*) override {}
    std::vector<std::string> AllKeys() const override { return keys; }
    bool IsLoaded() const override { return true; }
    // The kind chosen at construction picks the class: "pit" makes a FakePit, anything else a
    // FakeObstacle. The key is not checked against keys.
    Views::IObstacleView* Create(const std::string& key) override {
        FakeObstacle* made = nullptr;
        if (kind == "pit") {
            pits.push_back(std::make_unique<FakePit>());
            made = pits.back().get();
        } else {
            obstacles.push_back(std::make_unique<FakeObstacle>());
            made = obstacles.back().get();
        }
        made->SetKey(key);
        log.push_back({kind, &made->s, tick});
        return made;
    }
    // Picks the first key each time, with no randomness, so runs repeat exactly; with no keys it
    // returns null.
    Views::IObstacleView* Create() override { return keys.empty() ? nullptr : Create(keys.front()); }

    std::vector<std::string> keys;
    std::string kind;
    std::vector<Made>& log;
    const int& tick;
    // Each object has its own heap allocation, so the pointers given to the model and the log
    // survive growth of the vector.
    std::vector<std::unique_ptr<FakeObstacle>> obstacles;
    std::vector<std::unique_ptr<FakePit>> pits;
};

class FakeGiftFactory final : public Factories::IGiftFactory {
public:
    FakeGiftFactory(std::vector<Made>& logIn, const int& tickIn) : log(logIn), tick(tickIn) {}
    void Init(Engine::GameObject*) override {}
    void Init(Engine::GameObject*, Engine::Vec2) override {}
    std::vector<std::string> AllKeys() const override { return {"gift_box"}; }
    bool IsLoaded() const override { return true; }
    // Accepts any key and logs under the kind "gift", in the same form as the obstacle factory.
    Views::IGiftView* Create(const std::string& key) override {
        gifts.push_back(std::make_unique<FakeGift>());
        gifts.back()->SetKey(key);
        log.push_back({"gift", &gifts.back()->s, tick});
        return gifts.back().get();
    }
    Views::IGiftView* Create() override { return Create("gift_box"); }
    std::vector<Made>& log;
    const int& tick;
    std::vector<std::unique_ptr<FakeGift>> gifts;
};

class FakeProbe final : public QuenbyKids::Runner::Models::IObstacleProbe {
public:
    bool HasObstacle(Engine::Vec2 origin, Engine::Vec2 direction, float distance) override {
        // The question is stored before the answer, so a test can check where the model looked as
        // well as how it reacted.
        asked.push_back({origin, direction, distance});
        return blocked;
    }
    struct Ask {
        Engine::Vec2 origin, direction;
        float distance;
    };
    std::vector<Ask> asked;
    bool blocked = false;
};

class FakeAudio final : public QuenbyKids::Runner::Models::IRunnerAudio {
public:
    void Play(std::string_view id, Brenk::StreamGroup group, float volume, bool loop) override {
        // Volume is cut to four characters, not rounded: id "hit", group value 1, volume 0.5 and
        // loop give "play hit g1 v0.50 loop".
        log.push_back("play " + std::string(id) + " g" + std::to_string(static_cast<int>(group)) + " v" +
                      std::to_string(volume).substr(0, 4) + (loop ? " loop" : ""));
    }
    void Release(Brenk::StreamGroup group) override { log.push_back("release g" + std::to_string(static_cast<int>(group))); }
    float GroupVolume(Brenk::StreamGroup) override { return 0.5f; }
    std::vector<std::string> log;
};

class FakeAnalytics final : public QuenbyKids::Molari::Core::Services::IAnalyticsService {
public:
    void LogEvent(std::string_view name) override { events.push_back(std::string(name)); }
    void LogEvent(std::string_view name, std::span<const QuenbyKids::Molari::Core::Services::AnalyticsParam> params) override {
        std::string line(name);
        // Parameters keep the order they were passed in, and floats are cut to three characters.
        // Event "race" with an int lap of 3 and a float t of 2.75 becomes "race lap=3 t=2.7".
        for (const auto& p : params)
            line += " " + p.Name() + "=" +
                    (p.Type() == QuenbyKids::Molari::Core::Services::ParamType::String ? p.StringValue()
                     : p.Type() == QuenbyKids::Molari::Core::Services::ParamType::Int ? std::to_string(p.IntValue())
                                                                                       : std::to_string(p.FloatValue()).substr(0, 3));
        events.push_back(line);
    }
    std::vector<std::string> events;
};

class RecordingListener final : public QuenbyKids::Runner::Models::IRunnerModelListener,
                                public QuenbyKids::Runner::Models::IRunnerPitListener {
public:
    void CollectGift(Views::IGiftView& gift) override { gifts.push_back(&gift); }
    void Finish() override { ++finishes; }
    void OnFacedWithPit(Views::IPitObstacleView& pit) override { pits.push_back(&pit); }
    // Borrowed pointers: the views belong to whoever made them, and a test compares them by
    // address.
    std::vector<Views::IGiftView*> gifts;
    std::vector<Views::IPitObstacleView*> pits;
    int finishes = 0;
};

}  // namespace RunnerTests
