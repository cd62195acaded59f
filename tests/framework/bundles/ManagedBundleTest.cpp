/*
 * Checks how a bundle entry from the settings is loaded, handed to its callbacks, unloaded and
 * loaded again, with a headless World stepped frame by frame. Each fixture packs a small bundle
 * into the local folder and registers an entry for it, and the tests then work on that registered
 * entry. LoadAsync on a bundle that is not in yet finishes over later frames, so the tests step
 * the harness under a frame limit before they assert. Some tests swap the worker's file reader to
 * freeze a read halfway, and the scene tests let a transition run the entry's loader from the
 * scene loader's queue.
 */
#include "engine/core/SceneManager.h"
#include "framework/bundles/ManagedBundle.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "BundlesFixture.h"
#include "engine/content/BundleLoadOperation.h"
#include "engine/content/BundleLoadWorker.h"
#include "engine/content/TextAsset.h"
#include "framework/bundles/LoadAssetBundle.h"
#include "framework/bundles/ManagedBundleOffer.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/CoroutineHandler.h"

namespace {

using Brenk::AssetBundles::BundlesManager;
using Brenk::AssetBundles::ManagedBundle;
using Loader = Brenk::SceneManagement::SceneLoaderBase;

// One packed bundle, "config", with a single text in it. The entry starts unloaded and without
// callbacks, so each test adds its own before it starts the load.
class ManagedBundleTest : public BundlesFixture {
protected:
    ManagedBundleTest() {
        PackLocal("config", {{"hello.txt", "hi"}});
        ManagedBundle config;
        config.path = Brenk::PathInfo("main", "config");
        // push_back stores a copy, so the local `config` is not the entry under test. Tests must
        // reach the registered one through Config().
        BundlesManager::settings().bundles.push_back(config);
        BundlesManager::settings().debug_mode = true;
    }
    // Dereferences the lookup unchecked, which relies on the constructor having registered
    // "config".
    ManagedBundle& Config() { return *BundlesManager::GetBundle("config"); }
    // The limit of 30 frames lets a load that never ends fail the assertion after it instead of
    // hanging the run.
    void StepUntilLoaded() {
        for (int i = 0; i < 30 && !Config().isLoaded(); ++i) harness.Step();
    }
};

// Next-load and each-load handlers share one order, that of registration. They get the bundle as
// an argument while isLoaded() is still false, so a handler must use its argument and not ask the
// entry for the bundle.
TEST_F(ManagedBundleTest, HandlersRunInRequestOrderBeforeTheBundleIsTakenOver) {
    std::vector<std::string> order;
    auto& config = Config();
    config.OnNextLoad([&](const ManagedBundle::Bundle& b) {
        order.push_back(std::string("first ") + (b ? "bundle" : "none") + (Config().isLoaded() ? " loaded" : " not loaded"));
    });
    config.OnNextLoad([&](const ManagedBundle::Bundle&) { order.push_back("second"); });
    config.OnEachLoad([&](const ManagedBundle::Bundle&) { order.push_back("each"); });
    config.LoadAsync();
    // The load has started but ends in a later frame, so a handler added here still belongs to it
    // and runs last.
    config.OnNextLoad([&](const ManagedBundle::Bundle&) { order.push_back("after the start"); });
    StepUntilLoaded();
    EXPECT_EQ(order, (std::vector<std::string>{"first bundle not loaded", "second", "each", "after the start"}));
    std::shared_ptr<const Engine::TextAsset> text;
    // The file was packed as "hello.txt" and is asked for as "hello": the extension is not part of
    // the asset's name.
    ASSERT_TRUE(config.TryLoadAsset<Engine::TextAsset>("hello", text));
    EXPECT_EQ(text->text, "hi");
}

TEST_F(ManagedBundleTest, ALoadedBundleAnswersAtOnceWithoutLoading) {
    Config().LoadAsync();
    StepUntilLoaded();
    ASSERT_TRUE(Config().isLoaded());
    const auto before = Config().loadedBundle();
    ManagedBundle::Bundle got;
    // With the bundle in, LoadAsync runs the callback before it returns. That is why `got` is
    // compared below without a single Step.
    Config().OnNextLoad([&](const ManagedBundle::Bundle& b) { got = b; }).LoadAsync();
    EXPECT_EQ(got, before);
    EXPECT_TRUE(harness.Logs().Contains("Already loaded bundle: config"));
}

TEST_F(ManagedBundleTest, NextLoadCallbacksRunOnceAndOneAddedDuringTheCallsWaitsForTheNextLoad) {
    std::vector<std::string> calls;
    auto& config = Config();
    // This callback registers another while the callbacks are being run. The inner one must not
    // run in the same round, nor get lost: it comes out with the next load, ahead of "third",
    // which was added later.
    config.OnNextLoad([&](const ManagedBundle::Bundle&) {
        calls.push_back("first");
        Config().OnNextLoad([&](const ManagedBundle::Bundle&) { calls.push_back("added inside"); });
    });
    config.OnNextLoad([&](const ManagedBundle::Bundle&) { calls.push_back("second"); });
    config.LoadAsync();
    StepUntilLoaded();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // The next load (the bundle is in: at once) runs only what was added since.
    config.OnNextLoad([&](const ManagedBundle::Bundle&) { calls.push_back("third"); }).LoadAsync();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "added inside", "third"}));
    // No callback is waiting now, so this request must leave the list at its four entries: first,
    // second, added inside, third.
    config.LoadAsync();
    harness.Step(3);
    EXPECT_EQ(calls.size(), 4u) << "nothing runs twice";
}

// Pointers are compared, not texts: two lookups through the entry and one straight from the bundle
// must all give the same object.
TEST_F(ManagedBundleTest, OneAssetOfABundleIsOneObject) {
    Config().LoadAsync();
    StepUntilLoaded();
    std::shared_ptr<const Engine::TextAsset> first, second;
    ASSERT_TRUE(Config().TryLoadAsset<Engine::TextAsset>("hello", first));
    ASSERT_TRUE(Config().TryLoadAsset<Engine::TextAsset>("hello", second));
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(Config().loadedBundle()->LoadAsset<Engine::TextAsset>("hello").get(), first.get());
}

// The arguments of TryShow are the scene left and the scene entered. Entering "runner" queues the
// loader, staying in it changes nothing, and leaving it unloads the bundle because
// unloadOnOtherScenes is set.
TEST_F(ManagedBundleTest, ABundleOfSomeScenesLoadsOnTheWayInAndUnloadsOnTheWayOut) {
    auto& config = Config();
    config.dependentScenesArray = {"runner"};
    config.unloadOnOtherScenes = true;
    Brenk::AssetBundles::ManagedBundleOffer offer(config);
    EXPECT_EQ(offer.priority(), 500);
    EXPECT_FALSE(offer.IsEmpty());
    // Counted beforehand, so the check below asks for exactly one more, whatever the queue held
    // already.
    const std::size_t queued = Loader::QueuedLoadableCount();
    // The reply is Skipped although a load was queued, so the reply alone does not tell whether
    // the offer did something. The queue count does.
    EXPECT_EQ(offer.TryShow("main_menu", "runner"), Brenk::OfferReply::Skipped);
    EXPECT_EQ(Loader::QueuedLoadableCount(), queued + 1);
    // The queued loader runs as a transition would run it.
    Brenk::CoroutineHandler::Start(config.GetLoader().GetEnumerator());
    StepUntilLoaded();
    ASSERT_TRUE(config.isLoaded());
    // Going from "runner" to itself does not count as leaving, so the bundle has to survive this
    // call.
    offer.TryShow("runner", "runner");
    EXPECT_TRUE(config.isLoaded());
    offer.TryShow("runner", "main_menu");
    EXPECT_FALSE(config.isLoaded());
}

TEST_F(ManagedBundleTest, AMissingFileGivesNoneAndKeepsNothing) {
    // The entry stays registered and only its file goes, so the failure comes from the load and
    // not from the lookup.
    std::filesystem::remove(LocalFolder() / "config");
    int calls = 0;
    // A call with a bundle adds 10 and a call with none adds 1, so a total of 1 proves a single
    // call, made with none.
    Config().OnNextLoad([&](const ManagedBundle::Bundle& b) { calls += b ? 10 : 1; }).LoadAsync();
    harness.Step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Config().isLoaded());
    EXPECT_TRUE(harness.Logs().Contains("OnBundleLoaded is Null"));
}

TEST_F(ManagedBundleTest, AnOwnerTakesBackItsHandlersBeforeTheLoad) {
    std::vector<std::string> got;
    // Only the addresses matter here: they are the keys that tell one owner's handlers from
    // another's. The values are not read.
    int owner = 0, other = 0;
    // Without a loader there is nothing to take back.
    ManagedBundle unused;
    unused.path = Brenk::PathInfo("main", "unused");
    // Taking back handlers must not create a loader as a side effect, hence the HasLoader check on
    // the result.
    EXPECT_FALSE(unused.UnsubscribeNextLoad(&owner).HasLoader());
    Config().OnNextLoad([&](const ManagedBundle::Bundle&) { got.push_back("owner first"); }, &owner);
    Config().OnNextLoad([&](const ManagedBundle::Bundle&) { got.push_back("other"); }, &other);
    Config().OnNextLoad([&](const ManagedBundle::Bundle&) { got.push_back("owner second"); }, &owner);
    // Both handlers of `owner` go in one call, though another owner's handler was registered
    // between them, and that one stays.
    Config().Unsubscripted(&owner).LoadAsync();
    StepUntilLoaded();
    EXPECT_EQ(got, (std::vector<std::string>{"other"}));
}

// A reader that holds the read of a bundle file until released or until the worker stops.
struct HeldRead {
    std::mutex mutex;
    // The _any variant is needed because only it has a wait that takes a stop_token. A plain
    // condition_variable could not be woken by the worker's stop.
    std::condition_variable_any cv;
    // Guarded by `mutex`: written in Open() and read in the wait's condition.
    bool open = false;
    // Atomic because the test thread reads it without taking the mutex.
    std::atomic<bool> entered{false};
    void Open() {
        {
            // The flag changes under the lock, so a reader between testing it and going to sleep
            // cannot miss the wake-up. The lock is released before the notify, so the woken reader
            // need not wait for it.
            std::lock_guard lock(mutex);
            open = true;
        }
        cv.notify_all();
    }
    // The returned function holds a shared_ptr, so the mutex and the condition variable outlive
    // the test body when a read is still waiting at its end.
    static Engine::BundleLoadWorker::Reader Reader(std::shared_ptr<HeldRead> held) {
        return [held](const std::filesystem::path& file, Engine::BundleLoadOperation& op, std::stop_token stop) {
            {
                std::unique_lock lock(held->mutex);
                // Progress is reported before `entered` is set, so whoever sees `entered` can
                // count on a read that stands at one half.
                op.SetReadProgress(0.5f);
                held->entered = true;
                // Ends when `open` is set or a stop is requested. The result does not say which of
                // the two it was, so the token is asked again below.
                held->cv.wait(lock, stop, [&] { return held->open; });
            }
            // A stop wins even if the read was opened too: the file is left unread and the result
            // carries no data, only a reason.
            if (stop.stop_requested()) return Engine::BundleLoadWorker::ReadResult{std::nullopt, "stopped"};
            return Engine::BundleLoadWorker::ReadFileInChunks(file, op, stop);
        };
    }
};

TEST_F(ManagedBundleTest, ALocalLoadReadsOffTheMainThreadAndReportsItsProgress) {
    auto held = std::make_shared<HeldRead>();
    // The reader has to be in place before LoadAsync starts the load, or the file would be read
    // without being held.
    content->Bundles().SetFileReader(HeldRead::Reader(held));
    int calls = 0;
    Config().OnNextLoad([&](const ManagedBundle::Bundle& b) { calls += b ? 1 : 100; }).LoadAsync();
    harness.Step(5);  // frames go on while the file is held
    EXPECT_TRUE(held->entered);
    EXPECT_FALSE(Config().isLoaded());
    // The read stands at 0.5 and the entry shows 0.45, that is 0.9 times the read's own progress.
    // A finished read alone is thus not yet a finished load.
    EXPECT_FLOAT_EQ(Config().progress(), 0.45f);
    held->Open();
    StepUntilLoaded();
    EXPECT_TRUE(Config().isLoaded());
    EXPECT_EQ(calls, 1);
}

// Nobody calls Open() here, so the wait in the reader can end only through its stop token. The
// request must still answer its callback once, with none.
TEST_F(ManagedBundleTest, ContentGoneDuringTheReadEndsTheRequestWithNone) {
    auto held = std::make_shared<HeldRead>();
    content->Bundles().SetFileReader(HeldRead::Reader(held));
    int calls = 0;
    Config().OnNextLoad([&](const ManagedBundle::Bundle& b) { calls += b ? 100 : 1; }).LoadAsync();
    harness.Step(2);
    // The static pointer is cleared before the content is destroyed, so framework code cannot
    // reach a dead object through it in the frames that follow.
    Brenk::StaticState::SetContent(nullptr);
    content.reset();
    harness.Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Config().isLoaded());
    EXPECT_TRUE(Config().GetLoader().isDone());
    EXPECT_TRUE(harness.Logs().Contains("OnBundleLoaded is Null"));
}

// The World and its content go at the end of this test with the read still held.
TEST_F(ManagedBundleTest, TheWorldMayGoWhileAReadIsInFlight) {
    auto held = std::make_shared<HeldRead>();
    content->Bundles().SetFileReader(HeldRead::Reader(held));
    Config().LoadAsync();
    harness.Step(2);
    EXPECT_TRUE(held->entered);
    // These checks prove that the load is really unfinished when the fixture is torn down. Had it
    // ended already, the test would pass without covering anything.
    EXPECT_FALSE(Config().GetLoader().isDone());
    EXPECT_EQ(content->Bundles().LoadsInFlight(), 1u);
}

TEST_F(ManagedBundleTest, ASynchronousLoadHandsTheBundleOverAtOnceAndEnds) {
    const struct {
        const char* file;
        bool found;
    } cases[] = {{"config", true}, {"missing", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The loader is built directly from a full path, without an entry in the settings.
        auto loader = std::make_shared<Brenk::AssetBundles::LoadAssetBundle>((LocalFolder() / c.file).string());
        int calls = 0;
        ManagedBundle::Bundle got;
        // The handler runs inside Load(), so its count is right as soon as the call returns, with
        // no frame stepped. For the missing file it is still called once, with null, the same
        // value Load() returns.
        loader->OnComplete([&](const ManagedBundle::Bundle& b) {
            ++calls;
            got = b;
        });
        const auto bundle = loader->Load();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, bundle);
        EXPECT_EQ(bundle != nullptr, c.found);
        EXPECT_TRUE(loader->isDone());
        // Handlers are dropped once they have been called, and with them whatever they captured.
        EXPECT_EQ(loader->HandlerCount(), 0u);
    }
}

// An entry that belongs to all scenes, in a World with two empty scenes and "main_menu" loaded. A
// reload switches the current scene to itself, so a scene must be registered and loaded first.
class ReloadTest : public BundlesFixture {
protected:
    ReloadTest() : BundlesFixture(true) {
        PackLocal("config", {{"hello.txt", "hi"}});
        ManagedBundle config;
        config.path = Brenk::PathInfo("main", "config");
        config.dependentAllScenes = true;
        // Assigning replaces the whole list, so "config" is the only bundle a reload can touch.
        BundlesManager::settings().bundles = {config};
        BundlesManager::settings().debug_mode = true;
        for (const char* name : {"InitScene", "main_menu"})
            world().Scenes().RegisterScene(name, [](Engine::World&, Engine::Scene&) {});
        world().Scenes().LoadScene("main_menu");
    }
    ManagedBundle& Config() { return *BundlesManager::GetBundle("config"); }
    // Takes a condition, because these tests wait for a load as well as for a whole transition.
    // The 600 frames are only a bound against hanging.
    void StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) harness.Step();
    }
};

TEST_F(ReloadTest, LoadedBundlesAreUnloadedAndLoadedAgainWithTheSceneSwitchedToItself) {
    Config().LoadAsync();
    StepUntil([&] { return Config().isLoaded(); });
    // Holding the old bundle keeps the object alive after its unload. Its IsLoaded() can then
    // still be asked, and its address cannot be reused by the new bundle, which makes the
    // comparison at the end reliable.
    const auto before = Config().loadedBundle();
    ASSERT_NE(before, nullptr);
    // Cleared so that the check for the warning covers the reload alone and not the first load,
    // which was started by hand.
    harness.Logs().Clear();

    BundlesManager::ReloadAllBundlesAndScene(nullptr);  // the manifest form needs a manifest
    EXPECT_TRUE(Config().isLoaded());
    EXPECT_FALSE(Loader::IsLoadingLevel());

    // The unload happens within the call, while the new load only waits in the queue for the
    // transition to run it. Between the two the entry has no bundle.
    BundlesManager::ReloadAllBundlesAndScene();
    EXPECT_FALSE(Config().isLoaded());
    EXPECT_FALSE(before->IsLoaded());
    EXPECT_TRUE(Loader::IsQueued(&Config().GetLoader()));
    EXPECT_TRUE(Loader::IsLoadingLevel());
    EXPECT_EQ(Loader::GetTargetSceneName(), "main_menu");
    // A reload is no mistake: the every-scene warning stays out.
    EXPECT_FALSE(harness.Logs().Contains("is dependent all scenes"));
    StepUntil([&] { return !Loader::IsLoadingLevel(); });
    ASSERT_TRUE(Config().isLoaded());
    EXPECT_NE(Config().loadedBundle(), before);
    EXPECT_EQ(Loader::GetCurrentSceneName(), "main_menu");
}

TEST_F(ReloadTest, AForcedRefreshWithoutAManifestReloadsNothing) {
    Config().LoadAsync();
    StepUntil([&] { return Config().isLoaded(); });
    const auto before = Config().loadedBundle();
    BundlesManager::UpdateAndReloadAllBundles();  // the manifest is off: none at once
    harness.Step(3);
    // The same pointer as before shows that the bundle was not replaced. isLoaded() alone would
    // also be true after a reload.
    EXPECT_EQ(Config().loadedBundle(), before);
    EXPECT_FALSE(Loader::IsLoadingLevel());
}

// A queued load whose handler, given none, points the same bundle at another address and
// queues it again (a voice bundle falling back to the main language): the transition under way
// loads the second address instead of giving the loader up.
class ZeroSceneFallbackTest : public BundlesFixture {
protected:
    ZeroSceneFallbackTest() : BundlesFixture(true) {
        PackLocal("english.locale", {{"hello.txt", "hi"}});
        ManagedBundle voice;
        // The entry is localized, so the language's name goes in front of the path: English gives
        // "english.locale", the one file packed above. Any other language finds nothing.
        voice.path = Brenk::PathInfo("main", ".locale");
        voice.localized = true;
        BundlesManager::settings().bundles = {voice};
        for (const char* name : {"InitScene", "main_menu"})
            world().Scenes().RegisterScene(name, [](Engine::World&, Engine::Scene&) {});
        world().Scenes().LoadScene("InitScene");
    }
    // Takes the entry by position, which works because the constructor leaves exactly one in the
    // list.
    ManagedBundle& Voice() { return BundlesManager::settings().bundles.front(); }
};

TEST_F(ZeroSceneFallbackTest, AHandlerFallingBackToAnotherAddressIsLoadedInTheSameTransition) {
    std::vector<std::string> got;
    auto record = [&](const ManagedBundle::Bundle& b) { got.push_back(b ? b->Name() : "none"); };
    // The language is set before the load is queued, since the address depends on it. German has
    // no file here, so the first answer is none.
    Voice()
        .SetTargetLang(Brenk::Language::German)
        .OnNextLoad([&](const ManagedBundle::Bundle& b) {
            record(b);
            // Runs inside the callback of the failed load and queues the same loader again. The
            // new callback is the plain `record`, so a second failure would be noted and not
            // retried forever.
            if (!b) Voice().SetTargetLang(Brenk::Language::English).OnNextLoad(record).LoadOnZeroScene();
        })
        .LoadOnZeroScene();
    ASSERT_TRUE(Loader::IsQueued(&Voice().GetLoader()));
    (void)Loader::SwitchToScene("main_menu");
    for (int i = 0; i < 600 && Loader::IsLoadingLevel(); ++i) harness.Step();
    ASSERT_FALSE(Loader::IsLoadingLevel());
    // The German attempt gives "none" and the English one its bundle's name, both before the
    // transition ends.
    EXPECT_EQ(got, (std::vector<std::string>{"none", "english.locale"}));
    ASSERT_TRUE(Voice().isLoaded());
    EXPECT_EQ(Voice().loadedBundle()->Name(), "english.locale");
    EXPECT_TRUE(harness.Logs().Contains("Local bundle not found: "));
    EXPECT_FALSE(harness.Logs().Contains("ended without finishing"));
}

}  // namespace
