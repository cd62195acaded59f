/*
 * Checks loading work that is queued for a scene transition or run by itself, and how its
 * progress, failures and byte text come out. Steps takes a set number of frames; it joins the
 * Loader queue directly, through its own Load methods or through a scene offer, or starts at once
 * with LoadAsync. SwitchToScene then works through the queue one loadable after another while the
 * test steps frames. Loadables passed by address are locals that must outlive their load; those
 * that an offer or the queue has to keep alive are held by shared pointers.
 */
#include "ScenesFixture.h"

#include <cmath>
#include <stdexcept>

#include "engine/ui/Text.h"
#include "framework/scenes/LoadResources.h"
#include "framework/scenes/LoadableAsyncOperation.h"
#include "framework/scenes/LoadableEnumerator.h"
#include "framework/scenes/LoadableExtensions.h"
#include "framework/scenes/LoadableObject.h"
#include "framework/services/ArgumentException.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/views/ServiceMessage.h"

using Brenk::LoadableObject;

namespace {

// Loads in `frames` frames, its progress rising evenly; may throw half-way, and may
// await `nested` routines before its first wait.
struct Steps : LoadableObject {
    // The id is the text that the loader's log lines show and that IsValidURL examines. frames has
    // to be above zero, because progress divides by it.
    explicit Steps(std::string id, int frames = 10) : LoadableObject(std::move(id)), frames(frames) {}
    int frames;
    int done = 0;
    int nested = 0;
    int nestedRan = 0;
    bool throws = false;
    int failed = 0;
    float progress() const override { return static_cast<float>(done) / static_cast<float>(frames); }
    // Marks the object done without running its instruction, which lets a test finish it before or
    // after it is queued.
    void Finish() { isDone_ = true; }

    // Counts itself before going deeper, so Nest(4) raises nestedRan by 4. There is no frame wait
    // at any depth.
    Engine::Routine Nest(int depth) {
        ++nestedRan;
        if (depth > 1) co_await Nest(depth - 1);
    }
    Engine::Routine GetInstruction() override {
        if (nested > 0) co_await Nest(nested);
        // done is a member, so two runs of the same object would share and disturb one counter. It
        // rises after a wait has ended and therefore equals the number of frames waited.
        for (done = 0; done < frames; ++done) {
            // With the default of 10 frames this throws at done == 5, after five waits.
            if (throws && done == frames / 2) throw std::runtime_error("loadable broke");
            co_await Engine::NextFrame{};
        }
    }
    void OnLoadFailed() override { ++failed; }
};

class LoadableTest : public ScenesFixture {
protected:
    // A failed assertion in here leaves just this helper; the calling test goes on.
    void Go(const char* scene) {
        ASSERT_NE(Loader::SwitchToScene(scene), nullptr) << scene;
        ASSERT_TRUE(StepUntilDone(600)) << scene;
    }
    Brenk::ServiceMessage* Message() { return Brenk::ServiceMessage::Agent(); }
    // No message object exists until one is needed, so null counts as not shown.
    bool MessageShown() { return Message() != nullptr && Message()->GetGameObject().ActiveSelf(); }
};

}  // namespace

TEST(LoadableText, BytesToString) {
    struct Case {
        double current, total;
        const char* text;
    };
    // The total picks the unit for both numbers: 1023 of 1024 is written in Kb because the total
    // reaches 1024, while 512 of 1000 stays in bytes. Values are rounded to two decimals and
    // trailing zeros are dropped: 1572864 / 1048576 gives 1.5, and 3407872 / 1048576 gives 3.25.
    const Case cases[] = {
        {512, 1000, "512/1000 b"},
        {0, 0, "0/0 b"},
        {1536, 2048, "1.5/2 Kb"},
        {1572864, 3407872, "1.5/3.25 Mb"},
        {1023, 1024, "1/1 Kb"},           // 0.999 rounds to 1
        {1029, 1024 * 10, "1/10 Kb"},     // 1.00488 -> 1
        {1024 * 1.125, 1024 * 4, "1.12/4 Kb"},  // a tie goes to the even hundredth
        {1024 * 1.375, 1024 * 4, "1.38/4 Kb"},
        {3.0 * (1 << 30), 4.0 * (1 << 30), "3/4 Gb"},
        {2048.0 * (1 << 30), 4096.0 * (1 << 30), "2048/4096 Gb"},  // the units stop at Gb
    };
    for (const Case& c : cases) EXPECT_EQ(LoadableObject::BytesToString(c.current, c.total), c.text) << c.text;
}

TEST(LoadableText, IsValidURLIsHttpsOnly) {
    struct Case {
        const char* id;
        bool valid;
    };
    // The scheme may be in capitals, but a host is required and a blank in it is refused. A port,
    // a query and a fragment are accepted.
    const Case cases[] = {
        {"https://cdn.example.com/bundles/android/12/english.txt", true},
        {"https://example.com:8443/a?b=c#d", true},
        {"HTTPS://example.com", true},
        {"http://example.com/a.txt", false},
        {"ftp://example.com/a", false},
        {"https://", false},
        {"https://exa mple.com/", false},
        {"english.txt", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Steps(c.id).IsValidURL(), c.valid) << c.id;
}

TEST_F(LoadableTest, ThreeQueuedOneDoneShareTheProgressAndEmptyTheQueue) {
    Steps a("a", 30), b("b"), c("c", 60);
    // Finished before it is offered to the queue, so both attempts to add b are ignored and two
    // entries remain.
    b.Finish();
    for (Steps* s : {&a, &b, &c}) Loader::AddLoadable(s);
    Loader::AddLoadable(&b);  // done: ignored
    ASSERT_EQ(Loader::QueuedLoadableCount(), 2u);
    b.LoadForNextScene();
    EXPECT_TRUE(h.Logs().Contains("LoadableObject already loaded, but you try call LoadForNextScene().",
                                  Engine::LogLevel::Error));
    // Done before it was queued: the queue holds a and c; make b wait in the middle, then finish it.
    Loader::ClearLoadables();
    Steps b2("b2");
    for (Steps* s : {&a, &b2, &c}) Loader::AddLoadable(s);
    // b2 is finished while it sits in the queue. It is passed over without a load line in the log,
    // yet it keeps its third of the progress.
    b2.Finish();

    ASSERT_NE(Loader::SwitchToScene("runner"), nullptr);
    // The runner's own reports: after the transition's first 0.01, until the third is done.
    std::size_t firstDone = 0;
    for (int i = 0; i < 600 && !c.isDone(); ++i) {
        const std::size_t before = progress.size();
        h.Step();
        // before + 1 counts the report made in this frame. phase below drops the first report, so
        // phase[i] is progress[i + 1], and the check i + 1 < firstDone still takes in the last
        // report made for a.
        if (a.isDone() && firstDone == 0) firstDone = before + 1;  // with a's own last report
    }
    // Copied before the transition is stepped to its end, so reports made after the queue was
    // finished stay out.
    const std::vector<float> phase(progress.begin() + 1, progress.end());
    ASSERT_TRUE(StepUntilDone(600));
    EXPECT_TRUE(a.isDone());
    EXPECT_TRUE(c.isDone());
    EXPECT_EQ(Loader::QueuedLoadableCount(), 0u);
    ASSERT_GT(firstDone, 1u);
    float last = 0.0f;
    for (std::size_t i = 0; i < phase.size(); ++i) {
        const float p = phase[i];
        EXPECT_GE(p, last - 1e-6f) << i;
        EXPECT_LE(p - last, 1.0f / 60.0f + 1e-4f) << i;  // at most 1.0 per second of game time
        // Until a is done, progress is confined to the first of three equal shares.
        if (i + 1 < firstDone) {
            EXPECT_LE(p, 1.0f / 3.0f + 1e-4f) << i;
        }
        last = p;
    }
    // The reported value climbs by up to 1/60, about 0.0167, in a frame, so 0.02 allows it to be
    // one frame short of 1.
    EXPECT_NEAR(phase.back(), 1.0f, 0.02f);
    EXPECT_TRUE(h.Logs().Contains("SceneLoader ► Load resources for scene: c"));
    EXPECT_FALSE(h.Logs().Contains("SceneLoader ► Load resources for scene: b2"));
    EXPECT_TRUE(h.Logs().Contains("SceneLoader ► Load resources for scene done!"));
}

TEST_F(LoadableTest, TheFirstOfThreeRunsTowardsAThird) {
    Steps a("a", 20), b("b", 20), c("c", 20);
    for (Steps* s : {&a, &b, &c}) s->LoadForNextScene();
    ASSERT_NE(Loader::SwitchToScene("runner"), nullptr);
    // loadPrepared turns true when b starts, so the loop stops at the handover, before b has added
    // to the progress.
    for (int i = 0; i < 600 && !b.loadPrepared(); ++i) h.Step();
    ASSERT_TRUE(a.isDone());
    ASSERT_FALSE(progress.empty());
    EXPECT_LE(progress.back(), 1.0f / 3.0f + 1e-4f);
    ASSERT_TRUE(StepUntilDone(600));
}

TEST_F(LoadableTest, NestedRoutinesRunWithinOneFrame) {
    Steps a("a", 3);
    a.nested = 4;
    a.LoadForNextScene();
    ASSERT_NE(Loader::SwitchToScene("runner"), nullptr);
    // Stops in the frame in which a starts. The four nested calls must have run by then, while
    // done is still 0 because no frame wait has ended.
    for (int i = 0; i < 600 && !a.loadPrepared(); ++i) h.Step();
    EXPECT_EQ(a.nestedRan, 4);
    EXPECT_EQ(a.done, 0);  // the first real wait is the instruction's own
    ASSERT_TRUE(StepUntilDone(600));
    EXPECT_TRUE(a.isDone());
}

TEST_F(LoadableTest, AThrowingLoadableIsLoggedAnsweredOnceAndTheTransitionEnds) {
    Steps a("a");
    a.throws = true;
    a.LoadForNextScene();
    Go("runner");
    EXPECT_EQ(Active(), "runner");
    // A failure counts as done, which is what lets the transition move on instead of waiting for
    // a.
    EXPECT_TRUE(a.isDone());
    EXPECT_EQ(a.failed, 1);
    EXPECT_TRUE(h.Logs().Contains("SceneLoader ► Loadable"));
    EXPECT_TRUE(h.Logs().Contains("loadable broke"));

    // The same on its own host.
    Steps b("b");
    b.throws = true;
    b.LoadAsync();
    // The exception comes after five frames, so 20 are enough to see it handled.
    h.Step(20);
    EXPECT_TRUE(b.isDone());
    EXPECT_EQ(b.failed, 1);
}

TEST_F(LoadableTest, LoadOnZeroSceneOnlyQueuesInInitScene) {
    Steps a("a");
    a.LoadOnZeroScene();
    EXPECT_FALSE(a.loadPrepared());
    EXPECT_EQ(Loader::QueuedLoadableCount(), 1u);
    Go("runner");
    EXPECT_TRUE(a.isDone());
    EXPECT_EQ(a.loadMode(), LoadableObject::modeLoadForNextScene);

    Steps b("b", 60);
    // The current scene is now "runner", so the same call starts the load at once. It also queues
    // b, which makes the next transition wait for the load already under way.
    b.LoadOnZeroScene();
    EXPECT_TRUE(b.loadPrepared());
    EXPECT_EQ(b.loadMode(), LoadableObject::modeLoadAsync);
    EXPECT_EQ(Loader::QueuedLoadableCount(), 1u);
    Go("test");  // waits for the running load
    EXPECT_TRUE(b.isDone());
    // The transition took over the running load and changed its mode.
    EXPECT_EQ(b.loadMode(), LoadableObject::modeLoadForNextScene);

    b.LoadOnZeroScene();
    EXPECT_TRUE(h.Logs().Contains("LoadableObject already loaded, but you try call LoadOnZeroScene().",
                                  Engine::LogLevel::Error));
    // The call on a finished loadable logs the error and queues nothing.
    EXPECT_EQ(Loader::QueuedLoadableCount(), 0u);
}

TEST_F(LoadableTest, LoadAsyncTwiceStartsOneLoadAndTheEnumeratorThenWaits) {
    Steps a("a", 5);
    a.LoadAsync();
    a.LoadAsync();
    h.Step(2);
    // Two frames move the counter to 2. A second load running beside the first would advance the
    // shared counter twice a frame, to 4.
    EXPECT_EQ(a.done, 2);  // one load, not two interleaved
    Engine::Routine wait = a.GetEnumerator();
    bool waited = false;
    // The routine and the flag are parameters and not captures: parameters live in the coroutine's
    // own frame, while captures would live in this temporary lambda, which is gone before the
    // coroutine resumes.
    Brenk::CoroutineHandler::Start([](Engine::Routine w, bool& flag) -> Engine::Routine {
        co_await std::move(w);
        flag = true;
    }(std::move(wait), waited));
    // The load needs five frames and has had two, so two more leave it running and the waiter
    // waiting.
    h.Step(2);
    EXPECT_FALSE(waited);
    h.Step(5);
    EXPECT_TRUE(a.isDone());
    EXPECT_TRUE(waited);
}

TEST_F(LoadableTest, TheByteCountShowsInTheServiceMessageUntilItEmpties) {
    Steps a("bundle", 120);
    a.content_length = 3407872;
    a.LoadForNextScene();
    ASSERT_NE(Loader::SwitchToScene("runner"), nullptr);
    // The loop ends with done at 61, but the message was written for 60: 60/120 of 3.25 Mb is
    // 1.625, a tie that goes to the even hundredth, 1.62.
    for (int i = 0; i < 600 && a.done < 61; ++i) h.Step();
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(Message()->Message(), "1.62/3.25 Mb Please wait, the update is downloading.");
    // The box sits at the bottom centre, its text upper right, above the fade.
    EXPECT_EQ(Message()->GetTransform().AnchorMin(), (Engine::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(Message()->GetGameObject().GetComponentInChildren<Engine::Text>()->Alignment(), Engine::TextAnchor::UpperRight);
    Engine::GameObject& canvas = *Message()->GetGameObject().Parent();
    EXPECT_EQ(canvas.Child(canvas.ChildCount() - 1), &Message()->GetGameObject());

    a.content_length = 0;  // no byte text: hidden
    h.Step();
    EXPECT_FALSE(MessageShown());
    // The length is read again on each frame, so the message returns as soon as there are bytes to
    // show.
    a.content_length = 1000;
    h.Step();
    EXPECT_TRUE(MessageShown());
    ASSERT_TRUE(StepUntilDone(600));
    EXPECT_FALSE(MessageShown());  // the runner ended

    // Without a content_length there is no byte text, so the message stays hidden for the whole
    // transition.
    Steps none("plain");
    none.LoadForNextScene();
    Go("test");
    EXPECT_FALSE(MessageShown());
}

TEST_F(LoadableTest, ThePleaseWaitLineFollowsTheLanguage) {
    // The text starts with a blank because it is appended directly to the byte count.
    EXPECT_EQ(Brenk::LoadResources::loading_message(), " Please wait, the update is downloading.");
    Brenk::LoadResources::SetLanguageSource([] { return Brenk::Language::Russian; });
    EXPECT_EQ(Brenk::LoadResources::loading_message(), " Пожалуйста, подождите, скачивается обновление.");
    // With no language source set, the line follows the device language.
    Brenk::LoadResources::SetLanguageSource(nullptr);
    h.GetWorld().GetApplication().MutableInfo().systemLanguage = "Russian";
    EXPECT_EQ(Brenk::LoadResources::loading_message(), " Пожалуйста, подождите, скачивается обновление.");
}

TEST_F(LoadableTest, ScenesItIsNecessaryForQueueItUntilDone) {
    auto a = std::make_shared<Steps>("a", 5);
    // Registers an offer for the scene "test". The transition to "runner" therefore leaves a
    // untouched, and the one to "test" queues and finishes it.
    a->SetNecessaryFor({"test"});
    EXPECT_EQ(Loader::OfferCount(), 1u);
    Go("runner");
    EXPECT_FALSE(a->loadPrepared());
    Go("test");
    EXPECT_TRUE(a->isDone());
    Go("runner");
    EXPECT_EQ(Loader::OfferCount(), 0u);  // done: dropped as invalid

    auto b = std::make_shared<Steps>("b", 5);
    b->SetNecessaryFor({});
    b->ClearNecessaryAll();
    EXPECT_EQ(Loader::OfferCount(), 0u);
    EXPECT_FALSE(b->isDone());
    // A local object has no shared owner to keep it alive for a later transition, so the call logs
    // an error.
    Steps unshared("c");
    unshared.SetNecessaryFor({"test"});
    EXPECT_TRUE(h.Logs().Contains("LoadableObject c needs a shared owner", Engine::LogLevel::Error));
}

TEST_F(LoadableTest, AnEngineOperationAsALoadable) {
    Engine::SceneManager& scenes = h.GetWorld().Scenes();
    int called = 0;
    EXPECT_THROW(Brenk::LoadableExtensions::OnComplete(nullptr, nullptr), Brenk::ArgumentNullException);
    {
        // Both shared pointers end with this block while the operation is still running, which
        // leaves the queue to keep the loadable alive.
        auto op = scenes.LoadSceneAsync("runner", Engine::LoadSceneMode::Additive);
        auto loadable = Brenk::LoadableExtensions::OnComplete(op, [&](Engine::AsyncOperation&) { ++called; });
        EXPECT_FALSE(loadable->isDone());
        EXPECT_EQ(loadable->identifier(), loadable->hashCode());
        EXPECT_FALSE(loadable->identifier().empty());
        EXPECT_THROW(loadable->OnComplete(nullptr), Brenk::ArgumentNullException);
        loadable->LoadForNextScene();
    }
    EXPECT_EQ(Loader::QueuedLoadableCount(), 1u);  // kept alive by the queue
    Go("test");
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Loader::QueuedLoadableCount(), 0u);

    // This operation has finished before it is wrapped, so the callback runs inside OnComplete,
    // with no frame stepped: called goes from 1 to 2. The loadable comes back done and with an
    // empty identifier.
    auto done = scenes.LoadSceneAsync("runner", Engine::LoadSceneMode::Additive);
    h.Step(5);
    ASSERT_TRUE(done->IsDone());
    auto now = Brenk::LoadableExtensions::OnComplete(done, [&](Engine::AsyncOperation&) { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(now->isDone());
    EXPECT_TRUE(now->identifier().empty());
}

TEST_F(LoadableTest, ARoutineAsALoadableRampsItsProgress) {
    bool ran = false;
    // The flag is passed as a parameter and refers to ran, which outlives the routine.
    auto routine = [](bool& flag) -> Engine::Routine {
        co_await Engine::NextFrame{};
        flag = true;
    };
    Brenk::LoadableEnumerator e("routine", routine(ran));
    e.LoadForNextScene();
    Go("runner");
    EXPECT_TRUE(ran);
    EXPECT_TRUE(e.isDone());
    // A routine gives no measure of how far it has come, so its progress is only bounded here: at
    // least 0 and still below 1 although isDone is true.
    const float p = e.progress();
    EXPECT_GE(p, 0.0f);
    EXPECT_LT(p, 1.0f);
}
