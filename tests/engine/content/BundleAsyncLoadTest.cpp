// Background bundle loads: read and checked off the main thread, made as a frame starts.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/content/BundleLoadOperation.h"
#include "engine/content/BundleLoadWorker.h"
#include "engine/content/BundlePacker.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"

namespace ContentTests {
namespace {

namespace fs = std::filesystem;
using SameName = Engine::BundleStore::SameName;

// A reader that holds every read until opened (or until the worker stops), on the worker thread.
struct Gate {
    // Guards open and thread. The main thread may read thread without the lock once it has seen
    // entered, because the worker writes thread first and then sets that atomic flag.
    std::mutex mutex;
    // The _any variant is needed because only it has a wait that takes a stop token.
    std::condition_variable_any cv;
    bool open = false;
    std::atomic<bool> entered{false};
    std::atomic<bool> sawStop{false};
    std::thread::id thread;

    Engine::BundleLoadWorker::Reader Reader() {
        return [this](const fs::path& file, Engine::BundleLoadOperation& op, std::stop_token stop) {
            {
                std::unique_lock lock(mutex);
                thread = std::this_thread::get_id();
                // A fixed halfway value gives the progress test a known number to look for while
                // the read is held.
                op.SetReadProgress(0.5f);
                entered = true;
                // Wakes either when the gate opens or when a stop is requested. Without the token,
                // a worker told to stop would sleep here for good and joining it would never
                // return.
                cv.wait(lock, stop, [this] { return open; });
            }
            if (stop.stop_requested()) {
                sawStop = true;
                return Engine::BundleLoadWorker::ReadResult{std::nullopt, "stopped"};
            }
            return Engine::BundleLoadWorker::ReadFileInChunks(file, op, stop);
        };
    }
    void Open() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        // The lock is released before the notification, so the woken worker can take it at once.
        cv.notify_all();
    }
    void WaitEntered() {
        // Polls for about five seconds at the least, so a worker that never begins the read fails
        // the test instead of hanging it.
        for (int i = 0; i < 5000 && !entered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(entered);
    }
};

class BundleAsyncLoadTest : public ContentFixture {
protected:
    BundleAsyncLoadTest() : out(content->LocalBundleFolder()) {
        std::string error;
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(Engine::BundlePacker::PackAll(Fixtures() / "bundles", out, "LinuxDesktopBundles", error)) << error;
    }
    // A file that cannot be read gives an empty string instead of stopping the test here.
    std::string Bytes(const std::string& name) { return Engine::AtomicFile::Read(out / name).value_or(""); }
    Engine::BundleStore& Store() { return content->Bundles(); }
    // Steps frames until the load is done; a load that never ends fails the test instead of hanging it.
    void StepUntilDone(const Engine::BundleLoadOperation& op) {
        for (int i = 0; i < 600 && !op.IsDone(); ++i) harness.Step();
        ASSERT_TRUE(op.IsDone());
    }

    fs::path out;
};

TEST_F(BundleAsyncLoadTest, AFileIsMadeIntoABundleAsTheNextFrameStarts) {
    auto op = Store().LoadFromFileAsync(out / "patients");
    int completed = 0;
    Engine::AssetBundle* seen = nullptr;
    op->OnCompleted([&](Engine::BundleLoadOperation& done) {
        ++completed;
        seen = done.Bundle().get();
    });
    // Nothing is made before a frame starts, however fast the worker is.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(Store().Find("patients"), nullptr);
    // Progress stays below 1 until the bundle itself exists, even if all of its bytes have been
    // read.
    EXPECT_LT(op->Progress(), 1.0f);

    StepUntilDone(*op);
    ASSERT_NE(op->Bundle(), nullptr);
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(seen, op->Bundle().get());
    EXPECT_EQ(Store().Find("patients"), op->Bundle());
    EXPECT_NE(op->Bundle()->LoadAsset<Engine::Sprite>("bear"), nullptr);
    EXPECT_EQ(Store().LoadsInFlight(), 0u);
    // A handler added once it is done runs at once.
    op->OnCompleted([&](Engine::BundleLoadOperation&) { ++completed; });
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(harness.Logs().Lines().empty());
}

TEST_F(BundleAsyncLoadTest, TheWorldsClockNeverRunsAheadOfTheWorker) {
    // The fixture's content goes first so that two of them never share the world. The new one then
    // gets its gated reader before any load is asked for.
    content.reset();
    Gate gate;
    content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
    Store().SetFileReader(gate.Reader());
    using Clock = std::chrono::steady_clock;
    auto timeStep = [&](float dt) {
        const auto start = Clock::now();
        harness.Step(1, dt);
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    const auto asked = Clock::now();
    auto op = Store().LoadFromFileAsync(out / "config");
    gate.WaitEntered();
    // A headless frame of 0.3 s World time waits for the held read until the wall clock has
    // caught up with it.
    const double before = std::chrono::duration<double>(Clock::now() - asked).count();
    // The wait is measured from the request, so the time already gone is taken off, with 0.02 s of
    // slack. If 0.05 s had passed, the frame would have to take at least 0.23 s.
    EXPECT_GE(timeStep(0.3f), 0.3 - before - 0.02);
    EXPECT_FALSE(op->IsDone());
    // Once the wall clock has caught up (a live game), a frame does not wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // World time reaches 0.5 s here, while the sleep and the earlier wait put the wall clock well
    // beyond that. The limit of 0.15 s is shorter than the step itself, so a frame that waited out
    // its step would fail.
    EXPECT_LT(timeStep(0.2f), 0.15);
    EXPECT_FALSE(op->IsDone());
    gate.Open();
    // With World time to spare, the frame takes the finished read.
    harness.Step(1, 2.0f);
    // The 2 s step puts World time far ahead of the wall clock, which leaves the frame ample time
    // to wait for the worker to finish.
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(op->Bundle(), nullptr);
}

TEST_F(BundleAsyncLoadTest, BadFilesEndTheirLoadWithNoBundleAndALoggedError) {
    const std::string good = Bytes("patients");
    std::string flipped = good;
    // One byte changes and the length stays the same, so the damage can only be found by checking
    // the content. XOR with a value other than zero is certain to alter the byte.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
    // A folder is a path that exists but cannot be read as a bundle file.
    fs::create_directories(out / "a folder");
    const struct {
        const char* what;
        std::optional<std::string> bytes;  // none: no file is written
    } cases[] = {
        {"missing", std::nullopt},
        {"a folder", std::nullopt},
        {"empty", std::string()},
        {"truncated", good.substr(0, good.size() - 3)},
        {"flipped", flipped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the log ties the error found below to this case and not to an earlier one.
        harness.Logs().Clear();
        if (c.bytes) std::ofstream(out / c.what, std::ios::binary) << *c.bytes;
        auto op = Store().LoadFromFileAsync(out / c.what);
        int completed = 0;
        op->OnCompleted([&](Engine::BundleLoadOperation&) { ++completed; });
        StepUntilDone(*op);
        EXPECT_EQ(op->Bundle(), nullptr);
        // A failed load still calls its handler, and exactly once, so callers have to look at
        // Bundle() to learn the outcome.
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(harness.Logs().Contains("AssetBundle: '" + (out / c.what).string() + "'", Engine::LogLevel::Error));
    }
    // Bytes from a download are checked the same way.
    auto op = Store().LoadFromMemoryAsync(flipped, "https://bundles.test/patients");
    StepUntilDone(*op);
    EXPECT_EQ(op->Bundle(), nullptr);
    EXPECT_TRUE(harness.Logs().Contains("AssetBundle: 'https://bundles.test/patients'", Engine::LogLevel::Error));
    EXPECT_TRUE(Store().Loaded().empty());
}

TEST_F(BundleAsyncLoadTest, LoadsEndInTheOrderAskedAndASecondOfANameIsRefusedOrReplaces) {
    std::vector<std::string> order;
    auto first = Store().LoadFromFileAsync(out / "patients");
    auto config = Store().LoadFromMemoryAsync(Bytes("config"), "config");
    auto refused = Store().LoadFromFileAsync(out / "patients");
    for (auto* op : {first.get(), config.get(), refused.get()})
        op->OnCompleted([&](Engine::BundleLoadOperation& done) { order.push_back(done.Source()); });
    // Waiting for the last request is enough, since loads end in the order they were asked for.
    // The one from memory needs no file, yet it still takes its turn behind the first.
    StepUntilDone(*refused);
    EXPECT_EQ(order, (std::vector<std::string>{(out / "patients").string(), "config", (out / "patients").string()}));
    ASSERT_NE(first->Bundle(), nullptr);
    ASSERT_NE(config->Bundle(), nullptr);
    // The name is taken by the first load, so the later one ends without a bundle, and the first
    // stays registered under that name.
    EXPECT_EQ(refused->Bundle(), nullptr);
    EXPECT_TRUE(harness.Logs().Contains("a bundle named 'patients' is already loaded", Engine::LogLevel::Error));
    EXPECT_EQ(Store().Find("patients"), first->Bundle());

    const auto bear = first->Bundle()->LoadAsset<Engine::Sprite>("bear");
    auto replacing = Store().LoadFromFileAsync(out / "patients", SameName::Replace);
    StepUntilDone(*replacing);
    ASSERT_NE(replacing->Bundle(), nullptr);
    // Replacing unloads the old bundle but does not destroy it: the first operation still holds it
    // and can be asked about its state.
    EXPECT_FALSE(first->Bundle()->IsLoaded());
    EXPECT_EQ(Store().Find("patients"), replacing->Bundle());
    EXPECT_EQ(bear->shape, Engine::ShapeKind::Circle);  // the old bundle's objects stay with their holders
}

TEST_F(BundleAsyncLoadTest, TheReadRunsOnTheWorkerAndReportsItsProgress) {
    content.reset();
    Gate gate;
    content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
    Store().SetFileReader(gate.Reader());
    auto op = Store().LoadFromFileAsync(out / "config");
    gate.WaitEntered();
    EXPECT_NE(gate.thread, std::this_thread::get_id());
    harness.Step(3);  // the main thread goes on while the read is held
    EXPECT_FALSE(op->IsDone());
    // Half of the read shows as 0.45 of the whole load, not 0.5, because finishing the read is not
    // yet the end of the load.
    EXPECT_FLOAT_EQ(op->Progress(), 0.45f);
    gate.Open();
    StepUntilDone(*op);
    EXPECT_NE(op->Bundle(), nullptr);
}

// Cancelling has the same result on either side of the read: the load still ends, its handler runs
// once, and nothing is added to the store.
TEST_F(BundleAsyncLoadTest, ACancelledLoadEndsWithoutABundle) {
    const struct {
        const char* what;
        bool cancelWhileReading;
    } cases[] = {{"before the read ends", true}, {"after the read, before the frame", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets new content, and so a worker and reader that carry nothing over from the
        // case before.
        content.reset();
        Gate gate;
        content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
        Store().SetFileReader(gate.Reader());
        auto op = Store().LoadFromFileAsync(out / "config");
        gate.WaitEntered();
        if (c.cancelWhileReading) {
            op->Cancel();
            gate.Open();
        } else {
            gate.Open();
            // The pause gives the worker time to finish the read. No frame is stepped meanwhile,
            // so the bytes have not been made into a bundle when the cancel arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            op->Cancel();
        }
        int completed = 0;
        op->OnCompleted([&](Engine::BundleLoadOperation&) { ++completed; });
        StepUntilDone(*op);
        EXPECT_EQ(op->Bundle(), nullptr);
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(Store().Loaded().empty());
    }
}

TEST(BundleAsyncLoadTeardownTest, TheWorldAndItsContentGoWhileAReadIsInFlight) {
    // The gate and the operation live outside the inner scope, so both can still be examined after
    // the world, the content and the worker are gone.
    Gate gate;
    std::shared_ptr<Engine::BundleLoadOperation> op;
    int completed = 0;
    {
        Engine::Testing::Harness harness;
        Engine::ComponentRegistry components;
        Engine::RecordRegistry records;
        auto content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
        content->Bundles().SetFileReader(gate.Reader());
        op = content->Bundles().LoadFromFileAsync(harness.GetPaths().streamingAssets / "anything");
        // The first read is held, so this second load is still unfinished when the content is
        // destroyed. Its handler shares the counter, which therefore covers both.
        auto queued = content->Bundles().LoadFromFileAsync(harness.GetPaths().streamingAssets / "queued");
        op->OnCompleted([&](Engine::BundleLoadOperation&) { ++completed; });
        queued->OnCompleted([&](Engine::BundleLoadOperation&) { ++completed; });
        gate.WaitEntered();
        harness.Step();
        content.reset();  // joins the worker: the held read gives up
    }
    EXPECT_TRUE(gate.sawStop);
    // An operation that outlives its store ends as done without a bundle, so code still polling it
    // does not wait forever.
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Bundle(), nullptr);
    EXPECT_EQ(completed, 0);  // nobody is called during the tear-down
}

}  // namespace
}  // namespace ContentTests
