/*
 * Drives LoaderService with fake loadables that write each start and finish into a shared log, so
 * the order of calls can be compared as one list. The fakes stay loading until a test clears their
 * flag. Load starts the work, and each Handle call then checks whether the batch is ready to be
 * finished and reported through the callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/LoaderService.h"
#include "game/state/QuenbyException.h"

using namespace Quenby::Core;
using Quenby::Core::Services::LoaderService;

namespace {

struct FakeLoadable : ILoadable {
    FakeLoadable(std::string n, std::vector<std::string>& log) : name(std::move(n)), log(log) {}
    std::vector<ILoadable*> Dependencies() const override { return deps; }
    bool IsLoading() const override { return loading; }
    void StartLoading() override {
        // Nothing in the fake resets this flag, not even FinishLoading, so the test itself decides
        // when an item counts as loaded.
        loading = true;
        log.push_back("start " + name);
    }
    void FinishLoading() override { log.push_back("finish " + name); }

    std::string name;
    // A reference, so the fakes of one test append to the same vector, which must be declared
    // before them.
    std::vector<std::string>& log;
    std::vector<ILoadable*> deps;
    bool loading = false;
};

}  // namespace

TEST(LoaderService, DependencyClosureOnceEachBreadthFirstThenOneCallback) {
    std::vector<std::string> log;
    FakeLoadable p("P", log), q("Q", log), r("R", log);
    p.deps = {&r};
    // P and R depend on each other. From P, Q the walk adds R, then finds P and Q already taken,
    // giving P, Q, R and no endless loop.
    r.deps = {&p, &q};
    LoaderService loader;
    int done = 0;
    loader.Load([&] { log.push_back("done"), ++done; }, {&p, &q});
    EXPECT_EQ(log, (std::vector<std::string>{"start P", "start Q", "start R"}));
    EXPECT_TRUE(loader.IsLoading());

    loader.Handle();
    EXPECT_EQ(done, 0);
    p.loading = q.loading = false;
    loader.Handle();  // R still loading
    EXPECT_EQ(done, 0);
    r.loading = false;
    loader.Handle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"start P", "start Q", "start R", "finish P", "finish Q", "finish R", "done"}));
    EXPECT_FALSE(loader.IsLoading());
    loader.Handle();
    EXPECT_EQ(done, 1);
}

TEST(LoaderService, BusyLoaderRefusesANewBatchAndKeepsThePendingOne) {
    std::vector<std::string> log;
    FakeLoadable a("A", log), b("B", log);
    LoaderService loader;
    loader.Load({}, {&a});
    a.loading = false;  // finished, but the frame's Handle has not run yet
    try {
        // Refusal depends on the pending batch, not on the items: A no longer reports loading, yet
        // the loader stays busy until a Handle call completes it.
        loader.Load({}, {&b});
        FAIL() << "expected a LoadingException";
    } catch (const Quenby::LoadingException& e) {
        EXPECT_STREQ(e.what(), "Loader service is still loading something. Can't query new task.");
    }
    EXPECT_EQ(loader.Batch(), (std::vector<ILoadable*>{&a}));
}

TEST(LoaderService, EmptyBatchCompletesOnNextHandle) {
    LoaderService loader;
    int done = 0;
    // Even with nothing to wait for, the callback does not run inside Load.
    loader.Load([&] { ++done; }, {});
    EXPECT_EQ(done, 0);
    loader.Handle();
    EXPECT_EQ(done, 1);
}

// A missing loadable is refused with a clear error before anything starts; the
// loader stays idle and takes the next batch.
TEST(LoaderService, MissingLoadableIsRefusedAndNothingStarts) {
    std::vector<std::string> log;
    FakeLoadable a("A", log);
    LoaderService loader;
    EXPECT_THROW(loader.Load({}, {&a, nullptr}), Quenby::LoadingException);
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_TRUE(log.empty());
    loader.Load({}, {&a});
    EXPECT_EQ(log, (std::vector<std::string>{"start A"}));
}
