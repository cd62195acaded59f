/*
 * Drives scene loading, unloading and switching through a World's SceneManager, with a harness
 * that runs frames only when a test steps it. Each test first calls RegisterScenes, whose builders
 * give every scene one object that reports its Start into the test's event list. Calls made
 * between frames to LoadScene and UnloadSceneNow take effect at once, a load asked for inside
 * Update waits for the end of the frame, and the async calls need steps to finish. Event lists
 * filled by several listeners show the order in which things happen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

// Start uses events without a null check, so the pointer has to be set before the object's first
// Start. The builder manages this by assigning it straight after AddComponent returns.
struct StartProbe : Component {
    std::vector<std::string>* events = nullptr;
    void Start() override { events->push_back("start:" + GetGameObject().Name()); }
};

// Registers scenes whose builders make one object named after the scene.
void RegisterScenes(World& w, std::vector<std::string>& events) {
    // The order of registration gives the build index: first is 0, second is 1 and extra is 2.
    for (const char* name : {"first", "second", "extra"}) {
        // The builder runs later, on each load, so it copies name, which points to a literal, but
        // keeps a reference to events. The list therefore has to outlive the World, which is why
        // the tests declare it before the harness.
        w.Scenes().RegisterScene(name, [&events, name](World& world, Scene&) {
            world.CreateObject(std::string("obj-") + name).AddComponent<StartProbe>().events = &events;
        });
    }
}

}  // namespace

TEST(Scenes, BuildListAnswersNamesAndIndices) {
    std::vector<std::string> events;
    Testing::Harness h;
    RegisterScenes(h.GetWorld(), events);
    SceneManager& sm = h.GetWorld().Scenes();
    EXPECT_TRUE(sm.SceneExistsInBuild("second"));
    EXPECT_FALSE(sm.SceneExistsInBuild("missing"));
    EXPECT_EQ(sm.BuildIndexOf("extra"), 2);
    EXPECT_EQ(sm.NameOfBuildIndex(0), "first");
    // An index past the end of the list answers with an empty name and does not fail.
    EXPECT_EQ(sm.NameOfBuildIndex(7), "");
    // Loading an unknown name is reported as a logged error that contains the name, and the call
    // returns normally.
    sm.LoadScene("missing");
    EXPECT_TRUE(h.Logs().Contains("missing", LogLevel::Error));
}

TEST(Scenes, SingleLoadDropsOthersButKeepsPersistentObjects) {
    std::vector<std::string> events;
    Testing::Harness h;
    World& w = h.GetWorld();
    RegisterScenes(w, events);
    auto& keeper = w.CreateObject("keeper");
    w.Scenes().DontDestroyOnLoad(keeper);
    // A Ref can still be asked whether its object is alive after the object has gone, which a
    // plain reference could not.
    const Ref<GameObject> keep = keeper.SelfRef();

    w.Scenes().LoadScene("first");
    EXPECT_EQ(w.Scenes().GetActiveScene()->Name(), "first");
    w.Scenes().LoadScene("extra", LoadSceneMode::Additive);
    EXPECT_EQ(w.Scenes().SceneCount(), 2u);
    // An additive load adds its scene without taking over the active role.
    EXPECT_EQ(w.Scenes().GetActiveScene()->Name(), "first");
    // Taken before the single load, while the object can still be found by name.
    const Ref<GameObject> firstObj = w.FindObject("obj-first")->SelfRef();

    w.Scenes().LoadScene("second");
    // Only "second" is counted. The scene that holds keeper, the persistent one, is not part of
    // SceneCount.
    EXPECT_EQ(w.Scenes().SceneCount(), 1u);
    EXPECT_FALSE(firstObj.Alive());
    EXPECT_EQ(w.FindObject("obj-extra"), nullptr);
    EXPECT_NE(w.FindObject("obj-second"), nullptr);
    EXPECT_TRUE(keep.Alive());
}

TEST(Scenes, LoadAskedDuringFrameHappensAtItsEnd) {
    std::vector<std::string> events;
    Testing::Harness h;
    World& w = h.GetWorld();
    RegisterScenes(w, events);
    struct Loader : Component {
        bool asked = false;
        bool sawLoadedInSameUpdate = false;
        void Update() override {
            // Update runs every frame, so the flag limits the request to the first one.
            if (asked) return;
            asked = true;
            GetWorld().Scenes().LoadScene("second", LoadSceneMode::Additive);
            // Looked up inside the same Update, because after the step the scene is there and the
            // delay could no longer be seen.
            sawLoadedInSameUpdate = GetWorld().Scenes().GetSceneByName("second") != nullptr;
        }
    };
    auto& l = w.CreateObject("loader").AddComponent<Loader>();
    h.Step();
    EXPECT_FALSE(l.sawLoadedInSameUpdate);
    EXPECT_NE(w.Scenes().GetSceneByName("second"), nullptr);
}

TEST(Scenes, AsyncLoadHeldAtNinetyPercentUntilActivationAllowed) {
    std::vector<std::string> events;
    Testing::Harness h;
    World& w = h.GetWorld();
    RegisterScenes(w, events);
    // Both listeners write into the list that StartProbe also uses, so one comparison at the end
    // checks the order across all three sources.
    w.Scenes().ActiveSceneChanged.Connect([&](Scene*, Scene* now) { events.push_back("active:" + now->Name()); });
    w.Scenes().SceneLoaded.Connect([&](Scene& s, LoadSceneMode) { events.push_back("loaded:" + s.Name()); });

    auto op = w.Scenes().LoadSceneAsync("first");
    ASSERT_NE(op, nullptr);
    // Set before the first step, so the load cannot activate before the hold is in place.
    op->SetAllowSceneActivation(false);
    int completed = 0;
    op->OnCompleted([&](AsyncOperation&) { ++completed; });
    // Starts below any progress value, so the first comparison passes even at 0.
    float last = -1.0f;
    for (int i = 0; i < 10; ++i) {
        h.Step();
        EXPECT_GE(op->Progress(), last);
        last = op->Progress();
    }
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    // The scene's builder has not run while activation is held, so its object does not exist yet.
    EXPECT_EQ(w.FindObject("obj-first"), nullptr);

    op->SetAllowSceneActivation(true);
    h.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    int late = 0;
    op->OnCompleted([&](AsyncOperation&) { ++late; });  // added once done: called at once
    EXPECT_EQ(late, 1);
    // One more frame, so that the new object's Start has had its turn before the list is compared.
    h.Step();
    // The active-scene change comes before the new objects' Start.
    EXPECT_EQ(events, (std::vector<std::string>{"active:first", "loaded:first", "start:obj-first"}));
}

TEST(Scenes, AsyncUnloadAndRuntimeSceneAndImmediateUnload) {
    std::vector<std::string> events;
    Testing::Harness h;
    World& w = h.GetWorld();
    RegisterScenes(w, events);
    w.Scenes().LoadScene("first");
    w.Scenes().LoadScene("extra", LoadSceneMode::Additive);
    std::vector<std::string> unloaded;
    w.Scenes().SceneUnloaded.Connect([&](const std::string& n) { unloaded.push_back(n); });
    auto op = w.Scenes().UnloadSceneAsync("extra");
    ASSERT_NE(op, nullptr);
    // Even when asked for between frames, an async unload is not done until a frame has run.
    EXPECT_FALSE(op->IsDone());
    h.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"extra"}));

    Scene& made = w.Scenes().CreateScene("HiddenInfo");
    // A scene made at run time is not in the build list, which -1 expresses.
    EXPECT_EQ(made.BuildIndex(), -1);
    // CreateObject puts new roots into the active scene, so this call decides where "in-made"
    // goes.
    w.Scenes().SetActiveScene(made);
    w.CreateObject("in-made");
    EXPECT_EQ(made.RootCount(), 1u);
    EXPECT_TRUE(w.Scenes().UnloadSceneNow("HiddenInfo"));
    EXPECT_EQ(w.FindObject("in-made"), nullptr);
    // The name no longer belongs to a loaded scene, so a second unload answers false.
    EXPECT_FALSE(w.Scenes().UnloadSceneNow("HiddenInfo"));
}

TEST(Scenes, BootRunsInitializersAroundTheFirstScene) {
    std::vector<std::string> events;
    Testing::Harness h;
    World& w = h.GetWorld();
    RegisterScenes(w, events);
    w.Scenes().SceneLoaded.Connect([&](Scene& s, LoadSceneMode) { events.push_back("loaded:" + s.Name()); });
    // Registered ahead of the BeforeSceneLoad one on purpose: the load time decides the order, not
    // the order of registration.
    w.AddLoadTimeInitializer(LoadTime::AfterSceneLoad, [&](World&) { events.push_back("after"); });
    w.AddLoadTimeInitializer(LoadTime::BeforeSceneLoad, [&](World& world) {
        events.push_back("before");
        world.Scenes().DontDestroyOnLoad(world.CreateObject("early"));
    });
    // Without a name, Boot loads the scene at build index 0. No frame has run yet, so the list
    // holds no "start:obj-first".
    EXPECT_TRUE(w.Boot());
    EXPECT_EQ(events, (std::vector<std::string>{"before", "loaded:first", "after"}));
    EXPECT_NE(w.FindObject("early"), nullptr);  // made before the load, kept across it
    EXPECT_FALSE(w.Boot("missing"));
}

TEST(Scenes, UnloadAllDropsEveryObjectAndRaisesNothing) {
    std::vector<std::string> events;
    Testing::Harness h;
    World& w = h.GetWorld();
    RegisterScenes(w, events);
    w.Scenes().LoadScene("first");
    auto& kept = w.CreateObject("kept");
    w.Scenes().DontDestroyOnLoad(kept);
    const Ref<GameObject> keptRef = kept.SelfRef();
    int raised = 0;
    w.Scenes().SceneUnloaded.Connect([&](const std::string&) { ++raised; });
    w.Scenes().UnloadAll();
    // Being persistent protects an object from a single load but not from UnloadAll.
    EXPECT_FALSE(keptRef.Alive());
    EXPECT_EQ(w.Scenes().SceneCount(), 0u);
    EXPECT_EQ(raised, 0);
    // The world still takes new objects afterwards.
    w.CreateObject("after");
    // With no scene loaded, "after" lands in the persistent scene. A count of 1 also shows that
    // "kept" has left it.
    EXPECT_EQ(w.Scenes().PersistentScene().RootCount(), 1u);
}

// A scene listener that throws is logged; the load still completes and the frame goes on.
TEST(Scenes, ThrowingSceneListenerDoesNotStallALoad) {
    std::vector<std::string> events;
    Testing::Harness h;
    World& w = h.GetWorld();
    RegisterScenes(w, events);
    w.Scenes().ActiveSceneChanged.Connect([](Scene*, Scene*) { throw std::runtime_error("changed listener"); });
    // The returned handle is kept so that this listener alone can be disconnected later.
    const auto thrower =
        w.Scenes().SceneLoaded.Connect([](Scene&, LoadSceneMode) { throw std::runtime_error("loaded listener"); });
    int loadedAfter = 0;
    const auto op = w.Scenes().LoadSceneAsync("second");
    ASSERT_NE(op, nullptr);
    bool completed = false;
    op->OnCompleted([&completed](AsyncOperation&) { completed = true; });
    // The limit of 6 frames makes a stalled load fail the checks below instead of looping forever,
    // and no listener's exception may escape from a step.
    for (int i = 0; i < 6 && !op->IsDone(); ++i) ASSERT_NO_THROW(h.Step());
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    // The frame must have been closed properly although listeners threw inside it.
    EXPECT_FALSE(w.InFrame());
    ASSERT_NE(w.Scenes().GetActiveScene(), nullptr);
    EXPECT_EQ(w.Scenes().GetActiveScene()->Name(), "second");
    EXPECT_TRUE(h.Logs().Contains("loaded listener", LogLevel::Exception));
    EXPECT_TRUE(h.Logs().Contains("changed listener", LogLevel::Exception));
    // The event still works for listeners added afterwards.
    w.Scenes().SceneLoaded.Disconnect(thrower);
    w.Scenes().SceneLoaded.Connect([&loadedAfter](Scene&, LoadSceneMode) { ++loadedAfter; });
    w.Scenes().LoadScene("extra", LoadSceneMode::Additive);
    EXPECT_EQ(loadedAfter, 1);
}

// Unloading the active scene makes another one active, and that is announced like any
// other change; a single load announces only the scene it loads.
TEST(Scenes, UnloadingTheActiveSceneAnnouncesTheNextActiveOne) {
    std::vector<std::string> events;
    Testing::Harness h;
    World& w = h.GetWorld();
    RegisterScenes(w, events);
    w.Scenes().LoadScene("first");
    w.Scenes().LoadScene("second", LoadSceneMode::Additive);
    w.Scenes().LoadScene("extra", LoadSceneMode::Additive);
    std::vector<std::string> changes;
    // Connected after the three loads, so those are not recorded. The suffix tells whether the old
    // scene is still loaded when the listener runs: a plain switch gives "first>second (from
    // loaded)", while an unload gives "second>first", with the old scene's name still readable.
    w.Scenes().ActiveSceneChanged.Connect([&](Scene* from, Scene* to) {
        changes.push_back((from != nullptr ? from->Name() : std::string("none")) + ">" +
                          (to != nullptr ? to->Name() : std::string("none")) +
                          (from != nullptr && from->IsLoaded() ? " (from loaded)" : ""));
    });
    w.Scenes().SetActiveScene(*w.Scenes().GetSceneByName("second"));
    // "first" and "extra" remain loaded, and "first" becomes the active one.
    EXPECT_TRUE(w.Scenes().UnloadSceneNow("second"));
    ASSERT_NE(w.Scenes().GetActiveScene(), nullptr);
    EXPECT_EQ(w.Scenes().GetActiveScene()->Name(), "first");
    w.Scenes().SetActiveScene(*w.Scenes().GetSceneByName("extra"));
    const auto op = w.Scenes().UnloadSceneAsync("extra");
    h.Step();
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(changes, (std::vector<std::string>{"first>second (from loaded)", "second>first", "first>extra (from loaded)",
                                         "extra>first"}));
    changes.clear();
    w.Scenes().LoadScene("second", LoadSceneMode::Additive);
    w.Scenes().SetActiveScene(*w.Scenes().GetSceneByName("second"));
    // Drops the entry made by SetActiveScene just above, so only the single load is judged.
    changes.clear();
    // The load drops the active "second" and also "first", yet listeners hear of one change only,
    // with a null old scene: "none>extra".
    w.Scenes().LoadScene("extra");
    EXPECT_EQ(changes, (std::vector<std::string>{"none>extra"}));
}

// Changing the load time while a load is under way keeps its progress within 0..0.9.
TEST(Scenes, AsyncProgressStaysInRangeWhenTheLoadTimeChanges) {
    std::vector<std::string> events;
    Testing::Harness h;
    World& w = h.GetWorld();
    RegisterScenes(w, events);
    w.Scenes().SetAsyncLoadFrames(6);
    const auto op = w.Scenes().LoadSceneAsync("second");
    // Holding activation keeps the operation unfinished, so every step below still reads a
    // progress of at most 0.9.
    op->SetAllowSceneActivation(false);
    h.Step();
    // Shortens the load from 6 frames to 2 after one has passed. Progress may move ahead faster,
    // but may not fall back or pass 0.9.
    w.Scenes().SetAsyncLoadFrames(2);
    float last = op->Progress();
    for (int i = 0; i < 8; ++i) {
        h.Step();
        EXPECT_GE(op->Progress(), last);
        EXPECT_LE(op->Progress(), 0.9f);
        last = op->Progress();
    }
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
}
