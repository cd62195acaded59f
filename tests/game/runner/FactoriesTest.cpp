// The race's element factories over packed "runner_config" bundles: loading (at once or
// in a later frame, or failing), creation by key and at random, what each factory adds
// to what it makes; the race context's bindings; and the shipped race records.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/content/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/runner/RunnerComponents.h"
#include "game/runner/RunnerContext.h"
#include "game/runner/RunnerContextView.h"
#include "game/runner/factories/FinishLineFactory.h"
#include "game/runner/factories/GiftFactory.h"
#include "game/runner/factories/PitObstacleFactory.h"
#include "game/runner/factories/RoadFactory.h"
#include "game/runner/factories/RunnerVehiclesConfig.h"
#include "game/runner/factories/SimpleObstacleFactory.h"
#include "game/runner/factories/SimpleVehiclesFactory.h"
#include "game/runner/model/RunnerModel.h"
#include "game/runner/views/IPitObstacleView.h"
#include "game/runner/views/IVehicleView.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/runner/ui/UIButtonSignal.h"
#include "tests/framework/bundles/BundlesFixture.h"
#include "tests/game/runner/RunnerFakes.h"

namespace {

using namespace QuenbyKids::Runner;
using RunnerTests::FakeGiftView;
using RunnerTests::FakeObstacleView;
using RunnerTests::ScriptedRandom;

// A record file of `kind` with `key` made from template `tmpl`.
std::string Record(const std::string& kind, const std::string& key, const std::string& tmpl, int number = 0) {
    // The text is put together without escaping, so the arguments must not contain quotes or
    // backslashes. For example "RunnerGiftConfig", "gift_box" and "gift" give a record with the
    // key "gift_box", the number 0 and a reference to the template "gift".
    return R"({"record": ")" + kind + R"(", "fields": {"Key": ")" + key + R"(", "Number": )" + std::to_string(number) +
           R"(, "Template": {"asset": ")" + tmpl + R"("}}})";
}
// Wraps the asset names in a list record, in the order given. No names give an empty but valid
// list.
std::string List(std::initializer_list<std::string> records) {
    std::string items;
    // The comma goes before each item but the first, so none is left at the end, where JSON would
    // not allow it.
    for (const auto& r : records) items += std::string(items.empty() ? "" : ", ") + R"({"asset": ")" + r + R"("})";
    return R"({"record": "RunnerElementsConfig", "fields": {"Elements": [)" + items + "]}}";
}

// A test packs or lists the bundle, loads a factory from it and counts the parent's children to
// see what was made. Loading can take several frames, so the loops here step the harness with a
// limit instead of waiting without end.
class FactoriesTest : public BundlesFixture {
protected:
    // The types have to be registered before a bundle is read, since templates name components and
    // records name their kind by text. The two fakes use the same names as the "type" entries in
    // PackRace.
    FactoriesTest() {
        RegisterRunnerComponents(components);
        RegisterRunnerRecords(records);
        components.Add<FakeObstacleView>("FakeObstacleView");
        components.Add<FakeGiftView>("FakeGiftView");
        Engine::RegisterPhysicsComponents(components);
        auto& scenes = world().Scenes();
        scenes.SetActiveScene(scenes.CreateScene("runner"));
        parent = &world().CreateObject("RunnerView");
    }
    ~FactoriesTest() override {
        if (HasFailure())
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
    }

    // The race's bundle: obstacles rock, rock (a second record with the same key), box;
    // one gift; a finish line; a road list holding a gift record (another kind).
    void PackRace() {
        // The four lists at the top level are the assets the factories ask for by name; the
        // records under "r/" and the templates are reached only through them. Lists and records
        // name each other without the file ending.
        Files files{
            {"rock_a.template.json", R"({"name": "RockA", "components": [{"type": "FakeObstacleView", "fields": {"number": 1}}]})"},
            {"rock_b.template.json", R"({"name": "RockB", "components": [{"type": "FakeObstacleView", "fields": {"number": 2}}]})"},
            {"box.template.json", R"({"name": "Box", "components": [{"type": "FakeObstacleView", "fields": {"number": 3}}]})"},
            {"bare.template.json", R"({"name": "Bare"})"},
            {"gift.template.json", R"({"name": "Gift", "components": [{"type": "FakeGiftView"}]})"},
            {"finish.template.json",
             R"({"name": "Finish", "components": [{"type": "QuenbyKids.Runner.Views.FinishLineView", "fields": {"_finishPoint": "Point"}}],
                 "children": [{"name": "Point", "position": [0.5, 0, 0]}]})"},
            {"r/rock_a.record.json", Record("RunnerSimpleObstacleConfig", "rock", "rock_a", 1)},
            {"r/rock_b.record.json", Record("RunnerSimpleObstacleConfig", "rock", "rock_b", 2)},
            {"r/box.record.json", Record("RunnerSimpleObstacleConfig", "box", "box", 3)},
            {"r/bare.record.json", Record("RunnerSimpleObstacleConfig", "bare", "bare", 4)},
            {"r/gift.record.json", Record("RunnerGiftConfig", "gift_box", "gift")},
            {"r/finish.record.json", Record("RunnerFinishLineConfig", "finish", "finish")},
            {"Obstacles.record.json", List({"r/rock_a", "r/rock_b", "r/box", "r/bare"})},
            {"Gifts.record.json", List({"r/gift"})},
            {"FinishLines.record.json", List({"r/finish"})},
            {"Roads.record.json", List({"r/gift"})},
        };
        // Packing makes the bundle and listing makes it known to the manager. The failing test
        // uses the second step alone.
        PackLocal("runner_config", files);
        ListBundle("runner_config");
    }
    // Adds one entry to the settings the bundle manager works from; GetBundle in Preload looks the
    // bundle up by the same name.
    void ListBundle(const std::string& name) {
        Brenk::AssetBundles::ManagedBundle bundle;
        bundle.path = Brenk::PathInfo("main", name);
        Brenk::AssetBundles::BundlesManager::settings().bundles.push_back(bundle);
    }
    // Loads the bundle before a factory asks for it. The load may end in a later frame, so up to
    // 60 frames are stepped.
    void Preload() {
        auto* bundle = Brenk::AssetBundles::BundlesManager::GetBundle("runner_config");
        ASSERT_NE(bundle, nullptr);
        bundle->LoadAsync();
        for (int i = 0; i < 60 && !bundle->isLoaded(); ++i) harness.Step();
        ASSERT_TRUE(bundle->isLoaded());
    }
    // Works for each factory that has SetRandom, Init and IsLoaded. The random source is set
    // before Init, so it is in place before anything can be drawn. A factory that needs more
    // arguments for Init has to be loaded by hand.
    template <class F>
    void LoadInto(F& factory) {
        factory.SetRandom(random);
        factory.Init(parent);
        for (int i = 0; i < 60 && !factory.IsLoaded(); ++i) harness.Step();
        ASSERT_TRUE(factory.IsLoaded());
    }
    // Counts what hangs under the parent, which shows whether a refused creation left an object
    // behind.
    std::size_t Children() const { return parent->ChildCount(); }

    Engine::GameObject* parent = nullptr;
    // The factories are given this same object, so a test can change its values after loading and
    // the next draw uses them.
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
};

TEST_F(FactoriesTest, AFactoryIsLoadedAtOnceFromALoadedBundleAndOtherwiseInALaterFrame) {
    // The loaded case runs first, so the second pass has to start over to find the bundle not
    // loaded.
    for (bool preloaded : {true, false}) {
        SCOPED_TRACE(preloaded ? "bundle loaded" : "bundle not loaded");
        Restart();
        PackRace();
        if (preloaded) Preload();
        // Lines from the preload are cleared away, so the search below sees only what Init itself
        // logs.
        harness.Logs().Clear();
        Services::SimpleObstacleFactory factory;
        factory.Init(parent);
        // This is read before any frame is stepped: true here means that Init finished the load
        // within the call.
        EXPECT_EQ(factory.IsLoaded(), preloaded);
        EXPECT_EQ(harness.Logs().Contains("Asset added to load: runner_config | Obstacles"), !preloaded);
        for (int i = 0; i < 60 && !factory.IsLoaded(); ++i) harness.Step();
        ASSERT_TRUE(factory.IsLoaded());
        // Both records with the key "rock" are kept, in list order. "bare" is there as well, so a
        // template without a view is not refused at loading, only when a copy is made.
        EXPECT_EQ(factory.AllKeys(), (std::vector<std::string>{"rock", "rock", "box", "bare"}));
    }
}

TEST_F(FactoriesTest, AFailedBundleLeavesTheFactoryNotLoadedAndEmpty) {
    // Listed but never packed: the load fails.
    ListBundle("runner_config");
    Services::GiftFactory factory;
    factory.SetRandom(random);
    factory.Init(parent);
    // The factory never becomes loaded, so there is nothing to wait for and LoadInto, which
    // requires it, cannot be used; a fixed number of frames gives the failure time to arrive.
    for (int i = 0; i < 30; ++i) harness.Step();
    EXPECT_FALSE(factory.IsLoaded());
    EXPECT_TRUE(harness.Logs().Contains("[error] LoadAsset: runner_config - Gifts"));
    EXPECT_TRUE(factory.AllKeys().empty());
    // With no records a random creation gives null instead of drawing from an empty list.
    EXPECT_EQ(factory.Create(), nullptr);
    EXPECT_EQ(Children(), 0u);
}

TEST_F(FactoriesTest, CreateByKeyTakesTheFirstOrdinalMatchAndStoresTheKey) {
    PackRace();
    Services::SimpleObstacleFactory factory;
    LoadInto(factory);
    struct Case {
        std::string key;
        const char* made;  // the created object's name, or null for none
    } const cases[] = {
        {"rock", "rock_a(Clone)"},  // the first of two records with this key
        {"box", "box(Clone)"},
        {"Rock", nullptr},  // ordinal: case counts
        {"", nullptr},
        {"bare", nullptr},  // its template has no obstacle view: nothing is left behind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The count is taken anew for each key, because the copies made by earlier cases stay
        // under the parent.
        const std::size_t before = Children();
        Views::IObstacleView* view = factory.Create(c.key);
        harness.Step();  // a refused copy is gone after the frame
        if (c.made == nullptr) {
            EXPECT_EQ(view, nullptr);
            EXPECT_EQ(Children(), before);
            continue;
        }
        ASSERT_NE(view, nullptr);
        // The obstacle interface is cast to the fake to reach its game object.
        auto* obstacle = dynamic_cast<FakeObstacleView*>(view);
        ASSERT_NE(obstacle, nullptr);
        // The copy is named after the template's asset and not after the "name" inside it:
        // "rock_a(Clone)", not "RockA". This tells which of the two "rock" records was used.
        EXPECT_EQ(obstacle->GetGameObject().Name(), c.made);
        EXPECT_EQ(obstacle->GetGameObject().Parent(), parent);
        // The template holds no key, so the factory must have written the record's key into the
        // view.
        EXPECT_EQ(view->Key(), c.key);
        EXPECT_EQ(Children(), before + 1);
    }
}

TEST_F(FactoriesTest, CreateDrawsARecordUniformlyAndGivesItTheKeyedTreatment) {
    PackRace();
    Services::SimpleObstacleFactory obstacles;
    LoadInto(obstacles);
    // Four records: a draw v picks index floor(4 v); the last index is reached at v = 1.
    struct Case {
        float draw;
        const char* made;
    } const cases[] = {{0.0f, "rock_a(Clone)"}, {0.3f, "rock_a(Clone)"}, {0.6f, "box(Clone)"}, {1.0f, nullptr}};
    // The draw chooses a record, but the copy is then made by its key. 0.3 gives floor(1.2) = 1,
    // the second "rock" record, yet the key "rock" leads to the first, so "rock_a" is made again.
    // 0.6 gives floor(2.4) = 2, the box. 1.0 gives 4, past the end, and is held at index 3, the
    // "bare" record.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        // The list is replaced for each case, so the creation below has exactly this one value to
        // draw.
        random->values = {c.draw};
        Views::IObstacleView* view = obstacles.Create();
        if (c.made == nullptr) {
            EXPECT_EQ(view, nullptr) << "\"bare\" has no view";
            continue;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(dynamic_cast<FakeObstacleView*>(view)->GetGameObject().Name(), c.made);
        // A random creation stores the key too, not only one asked for by key.
        EXPECT_FALSE(view->Key().empty());
    }

    // One record: every draw gives it, with the key and the end point set.
    Services::GiftFactory gifts;
    gifts.SetRandom(random);
    // LoadInto passes only the parent, so this factory is loaded by hand to give it the end point
    // as well.
    gifts.Init(parent, {3.0f, 4.5f});
    for (int i = 0; i < 60 && !gifts.IsLoaded(); ++i) harness.Step();
    ASSERT_TRUE(gifts.IsLoaded());
    // With one record 0.5 gives floor(0.5) = 0, and 1.0 gives 1, which is held at the last index,
    // again 0.
    for (float draw : {0.0f, 0.5f, 1.0f}) {
        random->values = {draw};
        Views::IGiftView* gift = gifts.Create();
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->Key(), "gift_box");
        // The point given once to Init has to reach each gift made later.
        EXPECT_EQ(dynamic_cast<FakeGiftView*>(gift)->endPoint, Engine::Vec2(3.0f, 4.5f));
    }
}

TEST_F(FactoriesTest, RecordsOfAnotherKindAreLeftOutOfAList) {
    PackRace();
    Services::RoadFactory roads;
    // The load itself succeeds, though the list holds nothing a road factory can use: being loaded
    // does not mean having elements.
    LoadInto(roads);
    EXPECT_TRUE(roads.AllKeys().empty());
    // The key is in the packed list, but its record was left out, so it is not found.
    EXPECT_EQ(roads.Create("gift_box"), nullptr);
    EXPECT_EQ(Children(), 0u);
}

TEST_F(FactoriesTest, AFinishLineIsMadeAtTheParentsOriginWithItsFinishPoint) {
    PackRace();
    // The parent is moved off the origin so that a local position can be told from a world one.
    parent->GetTransform().SetLocalPosition({2.0f, 1.0f, 0.0f});
    Services::FinishLineFactory finishes;
    LoadInto(finishes);
    Views::FinishLineView* finish = finishes.Create("finish");
    ASSERT_NE(finish, nullptr);
    // The parent stands at x = 2, so 0 here means that the line is placed relative to it.
    EXPECT_EQ(finish->Position(), 0.0f);
    ASSERT_NE(finish->FinishPoint(), nullptr);
    // The template gives the finish point only by the name of a child; the copy has to point to
    // its own child of that name.
    EXPECT_EQ(finish->FinishPoint()->Name(), "Point");
}

TEST_F(FactoriesTest, TheRaceContextBindsTheVehicleListTheModelTheFactoriesAndTheLaneSignal) {
    // An output stream does not create missing folders, so the folder is made first.
    std::filesystem::create_directories(harness.GetPaths().resources);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the context can look for it.
    std::ofstream(harness.GetPaths().resources / "vehicles.record.json")
        << R"({"record": "RunnerVehiclesConfig", "fields": {"Vehicles": [{"VehicleKey": "car", "ContentType": "PAID"}]}})";
    // Adding the view sets up the race's own context, whose binder is examined below.
    auto& view = world().CreateObject("RunnerContextView").AddComponent<RunnerContextView>();
    auto* context = view.OwnContext();
    ASSERT_NE(context, nullptr);
    auto& binder = context->Injection();
    auto vehicles = binder.Get<Config::RunnerVehiclesConfig>();
    ASSERT_NE(vehicles, nullptr);
    ASSERT_EQ(vehicles->Vehicles.size(), 1u);
    EXPECT_EQ(vehicles->Vehicles[0].VehicleKey, "car");

    // Both obstacle factories are bound under one interface, so only the name tells them apart;
    // asking with the wrong name would put the wrong kind of obstacle on the road.
    auto simple = binder.Get<Services::IObstacleFactory>(RunnerContext::SIMPLE_OBSTACLES);
    auto pit = binder.Get<Services::IObstacleFactory>(RunnerContext::PIT_OBSTACLES);
    // The casts check which class is behind each interface, as a binding to another class would
    // still give a pointer that is not null.
    EXPECT_NE(dynamic_cast<Services::SimpleObstacleFactory*>(simple.get()), nullptr);
    EXPECT_NE(dynamic_cast<Services::PitObstacleFactory*>(pit.get()), nullptr);
    EXPECT_EQ(simple, binder.Get<Services::IObstacleFactory>(RunnerContext::SIMPLE_OBSTACLES)) << "single instance";
    EXPECT_NE(dynamic_cast<Services::RoadFactory*>(binder.Get<Services::IRoadFactory>().get()), nullptr);
    EXPECT_NE(dynamic_cast<Services::SimpleVehiclesFactory*>(binder.Get<Services::IVehicleFactory>().get()), nullptr);
    EXPECT_NE(dynamic_cast<Services::GiftFactory*>(binder.Get<Services::IGiftFactory>().get()), nullptr);
    EXPECT_NE(binder.Get<Services::FinishLineFactory>(), nullptr);
    // Two requests must give one object: a signal works only if the sender and the listener hold
    // the same one.
    EXPECT_EQ(binder.Get<Signals::UIButtonSignal>(), binder.Get<Signals::UIButtonSignal>());
    auto model = binder.Get<Models::IRunnerModel>();
    EXPECT_NE(dynamic_cast<Models::RunnerModel*>(model.get()), nullptr);
    EXPECT_EQ(model, binder.Get<Models::IRunnerModel>()) << "single instance";
}

TEST_F(FactoriesTest, TheShippedRaceRecordsHoldWhatTheRaceNeeds) {
    const std::filesystem::path folder = std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles";
    // The built bundle is opened straight from its file, so no bundle settings are needed here;
    // they are checked at the end.
    auto bundle = content->Bundles().LoadFromFile(folder / "runner_config");
    ASSERT_NE(bundle, nullptr);
    // Gives the keys of a list in its order. A missing list or asset is recorded as a failure and
    // skipped, so the remaining lists are still checked.
    auto keys = [&](const char* list) {
        std::vector<std::string> found;
        auto config = bundle->LoadAsset<Config::RunnerElementsConfig>(list);
        EXPECT_NE(config, nullptr) << list;
        if (config)
            for (const auto& element : config->Elements) {
                EXPECT_NE(element.asset, nullptr) << list;
                if (element.asset) {
                    EXPECT_TRUE(element.asset->Template) << element.asset->Key;
                    found.push_back(element.asset->Key);
                }
            }
        return found;
    };
    // The roads are compared exactly, while for obstacles, gifts and finish lines a minimum is
    // enough, so more of those can be added without changing the test.
    EXPECT_EQ(keys("Roads"), (std::vector<std::string>{"main"}));
    const auto obstacles = keys("Obstacles");
    EXPECT_NE(std::find(obstacles.begin(), obstacles.end(), "tramp"), obstacles.end());
    EXPECT_GE(obstacles.size(), 2u) << "an obstacle besides the springboard";
    EXPECT_EQ(keys("Pits").size(), 8u);
    EXPECT_FALSE(keys("Gifts").empty());
    EXPECT_FALSE(keys("FinishLines").empty());

    // Every pit makes a pit view of its own figure with a voice name; every vehicle a vehicle view.
    const std::set<std::string> figureVoices{"Ellipsis", "Square", "Star", "Triangle", "Rombe", "HalfCircle", "Circle", "Pentagon"};
    std::set<Views::RunnerPitType> figures;
    // Makes a copy of the first element with the key, or gives null if there is none with a
    // template. The return type is written out because the two returns, a pointer and nullptr,
    // would not agree on one by themselves.
    auto make = [&](const char* list, const std::string& key) -> Engine::GameObject* {
        auto config = bundle->LoadAsset<Config::RunnerElementsConfig>(list);
        for (const auto& element : config->Elements)
            if (element.asset && element.asset->Key == key && element.asset->Template)
                return content->Instantiate(*element.asset->Template.asset, parent);
        return nullptr;
    };
    for (const auto& key : keys("Pits")) {
        Engine::GameObject* copy = make("Pits", key);
        ASSERT_NE(copy, nullptr) << key;
        auto* pit = copy->GetComponent<Views::IPitObstacleView>();
        ASSERT_NE(pit, nullptr) << key;
        EXPECT_TRUE(figureVoices.count(pit->SoundKey())) << key;
        // A set keeps a repeated figure only once, so two pits of the same figure would leave it
        // smaller than the list.
        figures.insert(pit->PitType());
    }
    // The list was found to have eight pits, so eight different figures mean that none repeats.
    EXPECT_EQ(figures.size(), 8u) << "each figure once";
    for (const auto& key : keys("Gifts")) {
        Engine::GameObject* copy = make("Gifts", key);
        ASSERT_NE(copy, nullptr) << key;
        EXPECT_NE(copy->GetComponent<Views::IGiftView>(), nullptr) << key;
    }
    for (const auto& key : obstacles) {
        Engine::GameObject* copy = make("Obstacles", key);
        ASSERT_NE(copy, nullptr) << key;
        EXPECT_NE(copy->GetComponent<Views::IObstacleView>(), nullptr) << key;
    }
    // With NONE excluded, the eight different values are all real figures and no pit was left
    // without one.
    EXPECT_EQ(figures.count(Views::RunnerPitType::NONE), 0u);

    const auto vehicleKeys = keys("AllVehicles");
    for (const auto& key : vehicleKeys) {
        Engine::GameObject* copy = make("AllVehicles", key);
        ASSERT_NE(copy, nullptr) << key;
        EXPECT_NE(copy->GetComponent<Views::IVehicleView>(), nullptr) << key;
    }
    // A set makes the lookup of each offered vehicle below a simple one.
    const std::set<std::string> knownVehicles(vehicleKeys.begin(), vehicleKeys.end());
    // The shipped resources are copied to where the harness reads from, subfolders included,
    // before the vehicle list is loaded by name. Files already there are replaced, so the shipped
    // ones win.
    std::filesystem::copy(GAME_RESOURCES, harness.GetPaths().resources,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    auto offered = content->Load<Config::RunnerVehiclesConfig>("vehicles");
    ASSERT_NE(offered, nullptr);
    EXPECT_GE(offered->Vehicles.size(), 2u);
    // A vehicle that is offered but not in the bundle would have no template to be made from. The
    // check goes one way only: the bundle may hold vehicles that are not offered.
    for (const auto& vehicle : offered->Vehicles) EXPECT_TRUE(knownVehicles.count(vehicle.VehicleKey)) << vehicle.VehicleKey;

    std::ifstream settingsFile(std::filesystem::path(GAME_RESOURCES) / "AssetBundlesSettings.record.json");
    std::stringstream settings;
    // The whole file is read as plain text. If it could not be opened the text stays empty and the
    // search below fails.
    settings << settingsFile.rdbuf();
    // The quotes are part of the search, so a longer name that merely begins with "runner_config"
    // does not count.
    EXPECT_NE(settings.str().find("\"runner_config\""), std::string::npos);
}

}  // namespace
