// Race steps headless with twenty objects on the road: the race model driving the
// shipped road-object and vehicle views made from the packed "runner_config" bundle
// (obstacles, pits, gifts, the car) and the shipped road (its RoadView and segment
// look), widened to twenty lanes with a group of twenty obstacles so one spawn puts
// twenty objects on the road; a race is rebuilt (timing paused) before
// the nearest object reaches the car, and given one World frame so its new objects
// are started before the timed steps. "step" times the model's tick (the views move
// with it); "frame" adds the World's frame (physics, view updates). Both report
// allocations per step and the objects on the road per step.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationComponents.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/Content.h"
#include "engine/content/ContentRecords.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiComponents.h"
#include "framework/services/StaticState.h"
#include "game/runner/RunnerComponents.h"
#include "game/runner/factories/IGiftFactory.h"
#include "game/runner/factories/IObstacleFactory.h"
#include "game/runner/factories/IRoadFactory.h"
#include "game/runner/factories/IVehicleFactory.h"
#include "game/runner/factories/RunnerBaseConfig.h"
#include "game/runner/factories/RunnerElementsConfig.h"
#include "game/runner/model/RunnerModel.h"
#include "game/runner/views/IGiftView.h"
#include "game/runner/views/IObstacleView.h"
#include "game/runner/views/IOnRoadObject.h"
#include "game/runner/views/IRoadView.h"
#include "game/runner/views/IVehicleView.h"
#include "game/runner/views/RoadView.h"
#include "game/state/SeededRandomSource.h"

namespace {

using namespace QuenbyKids::Runner;

constexpr int kObjects = 20;
constexpr float kScreenSize = 20.0f;
// The nearest object must stay this far ahead of the car, so nothing collides.
constexpr float kKeepAhead = 4.0f;

using Records = std::vector<std::shared_ptr<const Config::RunnerBaseConfig>>;

// The shipped records of list `name`, failing loudly when the bundle lacks them.
Records ReadList(Engine::AssetBundle& bundle, const char* name) {
    Records found;
    if (auto list = bundle.LoadAsset<Config::RunnerElementsConfig>(name))
        for (const auto& element : list->Elements)
            if (element.asset && element.asset->Template) found.push_back(element.asset);
    return found;
}

// Makes a record's template under the road parent and hands out its view of kind TView,
// stamping the key as the race's factories do.
template <class TView>
TView* MakeView(Engine::Content& content, Engine::GameObject* parent, const Records& records, const std::string& key) {
    for (const auto& record : records)
        if (record->Key == key) {
            Engine::GameObject* copy = content.Instantiate(*record->Template.asset, parent);
            return copy != nullptr ? copy->GetComponent<TView>() : nullptr;
        }
    return nullptr;
}

// The shipped road template, its lanes widened to twenty markers 1.2 apart and its obstacle group to twenty.
std::shared_ptr<Engine::ObjectTemplate> WideRoad(std::string& error) {
    std::ifstream file(std::filesystem::path(RUNNER_CONFIG_SOURCE) / "templates" / "main.template.json");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    nlohmann::json road = nlohmann::json::parse(text, nullptr, false, true);
    if (road.is_discarded() || !road.contains("components") || !road.contains("children")) {
        error = "the shipped road template does not read";
        return nullptr;
    }
    nlohmann::json markers = nlohmann::json::array();
    nlohmann::json paths = nlohmann::json::array();
    for (int i = 0; i < kObjects; ++i) {
        const std::string name = "Lane" + std::to_string(i);
        markers.push_back({{"name", name}, {"position", {0.0f, -1.2f * static_cast<float>(i), 0.0f}}});
        paths.push_back("Lanes/" + name);
    }
    for (auto& component : road["components"])
        if (component.value("type", "") == "QuenbyKids.Runner.Views.RoadView") {
            component["fields"]["_countTracks"] = kObjects;
            component["fields"]["_simpleObstaclesPerGeneration"] = kObjects;
            component["fields"]["_trackPositions"] = paths;
        }
    for (auto& child : road["children"])
        if (child.value("name", "") == "Lanes") child["children"] = markers;
    return std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(road.dump(), "main", "bench main", "runner_config"));
}

// Makes the road from the widened template under the race view, a new one for each race.
class Roads final : public Services::IRoadFactory {
public:
    void Init(Engine::GameObject*) override {}
    std::vector<std::string> AllKeys() const override { return {"main"}; }
    bool IsLoaded() const override { return true; }
    Views::IRoadView* Create(const std::string& key) override {
        if (key != "main" || content == nullptr || look == nullptr) return nullptr;
        Engine::GameObject* copy = content->Instantiate(*look, parent);
        return copy != nullptr ? copy->GetComponent<Views::RoadView>() : nullptr;
    }
    Engine::Content* content = nullptr;
    Engine::GameObject* parent = nullptr;
    std::shared_ptr<Engine::ObjectTemplate> look;
};

struct Shelf {
    Engine::Content* content = nullptr;
    Engine::GameObject* parent = nullptr;
    Records records;
};

// A factory over one shelf of records: the keys are the records', every view is made from its
// record's template; views standing on the road get their key stamped, as the race's factories do.
template <class TFactory, class TView>
class ShelfFactory : public TFactory {
public:
    explicit ShelfFactory(Shelf& shelf) : shelf_(shelf) {}
    void Init(Engine::GameObject*) override {}
    std::vector<std::string> AllKeys() const override {
        std::vector<std::string> keys;
        for (const auto& r : shelf_.records) keys.push_back(r->Key);
        return keys;
    }
    bool IsLoaded() const override { return true; }
    TView* Create(const std::string& key) override {
        auto* view = MakeView<TView>(*shelf_.content, shelf_.parent, shelf_.records, key);
        if constexpr (std::is_base_of_v<Views::IOnRoadObject, TView>)
            if (view != nullptr) view->SetKey(key);
        return view;
    }

protected:
    // The first record's view, for the model's keyless requests.
    TView* CreateFirst() { return shelf_.records.empty() ? nullptr : Create(shelf_.records.front()->Key); }

private:
    Shelf& shelf_;
};

class Vehicles final : public ShelfFactory<Services::IVehicleFactory, Views::IVehicleView> {
public:
    using ShelfFactory::ShelfFactory;
    std::shared_ptr<const Config::RunnerBaseConfig> Record(const std::string&) const override { return nullptr; }
};

class Obstacles final : public ShelfFactory<Services::IObstacleFactory, Views::IObstacleView> {
public:
    using ShelfFactory::ShelfFactory;
    using ShelfFactory::Create;
    Views::IObstacleView* Create() override { return CreateFirst(); }
};

class Gifts final : public ShelfFactory<Services::IGiftFactory, Views::IGiftView> {
public:
    using ShelfFactory::ShelfFactory;
    using ShelfFactory::Create;
    using ShelfFactory::Init;
    void Init(Engine::GameObject*, Engine::Vec2) override {}
    Views::IGiftView* Create() override { return CreateFirst(); }
};

struct Race {
    Engine::Testing::Harness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    std::unique_ptr<Engine::Content> content;
    std::shared_ptr<Engine::AssetBundle> bundle;
    Shelf vehicleShelf, obstacleShelf, pitShelf, giftShelf;
    std::shared_ptr<Roads> roads = std::make_shared<Roads>();
    std::shared_ptr<const Config::RunnerBaseConfig> car;
    std::unique_ptr<Models::RunnerModel> model;
    Engine::GameObject* road = nullptr;
    unsigned seed = 1;
    std::string error;

    Race() {
        Engine::RegisterUiComponents(components);
        Engine::RegisterPhysicsComponents(components);
        Engine::RegisterAnimationComponents(components);
        Engine::RegisterAnimationRecords(records);
        Engine::RegisterContentRecords(records);
        RegisterRunnerComponents(components);
        RegisterRunnerRecords(records);
        content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
        Brenk::StaticState::SetContent(content.get());
        bundle = content->Bundles().LoadFromFile(std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles" / "runner_config");
        if (!bundle) {
            error = "no packed runner_config bundle";
            return;
        }
        for (Shelf* shelf : {&vehicleShelf, &obstacleShelf, &pitShelf, &giftShelf}) shelf->content = content.get();
        roads->content = content.get();
        roads->look = WideRoad(error);
        if (!roads->look) return;
        vehicleShelf.records = ReadList(*bundle, "AllVehicles");
        obstacleShelf.records = ReadList(*bundle, "Obstacles");
        pitShelf.records = ReadList(*bundle, "Pits");
        giftShelf.records = ReadList(*bundle, "Gifts");
        for (const auto& record : vehicleShelf.records)
            if (record->Key == "vehicle_config_car") car = record;
        if (!car || obstacleShelf.records.empty() || pitShelf.records.empty() || giftShelf.records.empty())
            error = "the bundle lacks the car or a list of road objects";
    }
    ~Race() {
        model.reset();
        Brenk::StaticState::SetContent(nullptr);
    }

    // A new race filled up to twenty objects on the road. A seed whose first spawn is a
    // springboard, a pit or a gift does not fill the road; the next seed is tried.
    bool Restart() {
        for (int attempt = 0; attempt < 50; ++attempt)
            if (TryRace()) return true;
        return false;
    }

    bool TryRace() {
        model.reset();
        if (road != nullptr) harness.GetWorld().Destroy(*road);
        harness.Step();
        road = &harness.GetWorld().CreateObject("RunnerView");
        for (Shelf* shelf : {&vehicleShelf, &obstacleShelf, &pitShelf, &giftShelf}) shelf->parent = road;
        roads->parent = road;
        model = std::make_unique<Models::RunnerModel>();
        model->SetServices(std::make_shared<QuenbyKids::Molari::Core::Services::SeededRandomSource>(seed++), nullptr, nullptr);
        model->SetScreenSize(kScreenSize);
        model->SetRoadFactory(roads);
        model->SetVehicleFactory(std::make_shared<Vehicles>(vehicleShelf));
        model->SetSimpleObstacleFactory(std::make_shared<Obstacles>(obstacleShelf));
        model->SetPitObstacleFactory(std::make_shared<Obstacles>(pitShelf));
        model->SetGiftFactory(std::make_shared<Gifts>(giftShelf));
        model->Launch(car, nullptr);
        for (int i = 0; i < 2000 && model->OnRoadObjects().size() < kObjects; ++i) model->Tick();
        if (model->OnRoadObjects().size() < kObjects || !Clear()) return false;
        harness.Step();  // the new objects' first frame (start-up, colliders) is not a steady step
        return true;
    }

    // The nearest object is still well ahead of the car.
    bool Clear() const {
        float nearest = std::numeric_limits<float>::max();
        for (const Views::IOnRoadObject* object : model->OnRoadObjects()) nearest = std::min(nearest, object->Position());
        return model->IsPlaying() && nearest > kKeepAhead;
    }
};

template <class Step>
void RunRace(benchmark::State& state, Step&& step) {
    Race race;
    if (!race.error.empty()) {
        state.SkipWithError(race.error.c_str());
        return;
    }
    if (!race.Restart()) {
        state.SkipWithError("the race never held twenty objects on the road");
        return;
    }
    long allocations = 0;
    double objects = 0.0;
    for (auto _ : state) {
        if (race.model->OnRoadObjects().size() < kObjects || !race.Clear()) {
            state.PauseTiming();
            const bool ready = race.Restart();
            state.ResumeTiming();
            if (!ready) {
                state.SkipWithError("a rebuilt race never held twenty objects on the road");
                break;
            }
        }
        const long before = Engine::Testing::AllocationCount();
        step(race);
        allocations += Engine::Testing::AllocationCount() - before;
        objects += static_cast<double>(race.model->OnRoadObjects().size());
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    state.counters["objects_on_road"] = objects / steps;
}

void BM_RaceStep(benchmark::State& state) {
    RunRace(state, [](Race& race) { race.model->Tick(); });
}
BENCHMARK(BM_RaceStep)->Unit(benchmark::kMicrosecond);

void BM_RaceStepFrame(benchmark::State& state) {
    RunRace(state, [](Race& race) {
        race.model->Tick();
        race.harness.Step();
    });
}
BENCHMARK(BM_RaceStepFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
