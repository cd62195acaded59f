/*
 * Checks the table that holds one system per type for each World, and the order in which a World
 * walks its root objects. Get makes a missing system, Emplace does so with arguments and reports
 * whether it did, and Find only looks. The helper systems write to a journal from their
 * destructors, so the order of teardown can be read from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemTable.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

// A system that writes its end into a journal the test keeps.
class Recorder {
public:
    // The defaults let Get build a Recorder from the World alone. Its journal is then null, and
    // the destructor writes nothing.
    explicit Recorder(World&, Journal* journal = nullptr, std::string name = "recorder")
        : journal_(journal), name_(std::move(name)) {}
    ~Recorder() {
        if (journal_ != nullptr) journal_->push_back("~" + name_);
    }
    Journal* journal_;
    std::string name_;
    int uses = 0;
};

class Second : public Recorder {
public:
    Second(World& w, Journal* journal) : Recorder(w, journal, "second") {}
};

// Makes a system from its destructor: the table must end that one too.
class LateMaker {
public:
    LateMaker(World& w, Journal* journal) : world_(w), journal_(journal) {}
    // Writes its own line before making the new system, so the journal shows that "second" ended
    // after it.
    ~LateMaker() {
        journal_->push_back("~late-maker");
        world_.Systems().Emplace<Second>(made, journal_);
    }
    World& world_;
    Journal* journal_;
    bool made = false;
};

// A component that, while its object goes with the World, still finds the system.
struct SystemUser : Component {
    Journal* journal = nullptr;
    void OnDestroy() override {
        // Uses Find because Get would make a missing system anew and hide that it had gone.
        journal->push_back(GetWorld().Systems().Find<Recorder>() != nullptr ? "component sees system" : "system gone");
    }
};

}  // namespace

TEST(SystemTable, MadeOnFirstUseOncePerWorld) {
    Testing::Harness h1;
    Testing::Harness h2;
    SystemTable& t1 = h1.GetWorld().Systems();
    // Find leaves the table as it was, so the Get below is what creates the system and Count ends
    // at 1.
    EXPECT_EQ(t1.Find<Recorder>(), nullptr);
    Recorder& r1 = t1.Get<Recorder>();
    r1.uses = 5;
    EXPECT_EQ(&t1.Get<Recorder>(), &r1);
    EXPECT_EQ(t1.Find<Recorder>(), &r1);
    EXPECT_EQ(t1.Count(), 1u);

    // The other World has none until it asks, and then its own.
    EXPECT_EQ(h2.GetWorld().Systems().Find<Recorder>(), nullptr);
    Recorder& r2 = h2.GetWorld().Systems().Get<Recorder>();
    EXPECT_NE(&r2, &r1);
    EXPECT_EQ(r2.uses, 0);
    // A type is keyed by itself, not by its base.
    EXPECT_EQ(t1.Find<Second>(), nullptr);
}

TEST(SystemTable, EmplaceKeepsTheFirstAndSaysSo) {
    Testing::Harness h;
    Journal journal;
    bool made = false;
    Recorder& first = h.GetWorld().Systems().Emplace<Recorder>(made, &journal, "first");
    EXPECT_TRUE(made);
    // The type is already present, so the table returns the existing system, ignores these
    // arguments and sets made back to false.
    Recorder& again = h.GetWorld().Systems().Emplace<Recorder>(made, &journal, "again");
    EXPECT_FALSE(made);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.name_, "first");
    EXPECT_TRUE(journal.empty()) << "the refused one is never built";
}

TEST(SystemTable, EndsWithItsWorldAfterTheObjectsLatestFirst) {
    Journal journal;
    {
        Testing::Harness h;
        World& w = h.GetWorld();
        bool made = false;
        w.Systems().Emplace<Recorder>(made, &journal, "recorder");
        w.Systems().Emplace<LateMaker>(made, &journal);
        w.CreateObject("user").AddComponent<SystemUser>().journal = &journal;
        h.Step();
        EXPECT_TRUE(journal.empty());
    }
    // Objects go first, while the systems still exist. The systems then go from newest to oldest:
    // the late maker was added last, its destructor adds "second", which is now the newest, and
    // the recorder made first ends last.
    const Journal expected = {"component sees system", "~late-maker", "~second", "~recorder"};
    EXPECT_EQ(journal, expected);
}

TEST(World, ForEachRootWalksLoadedScenesInOrderThenThePersistentOne) {
    Testing::Harness h;
    World& w = h.GetWorld();
    for (const char* name : {"first", "second"}) {
        w.Scenes().RegisterScene(name, [name](World& world, Scene&) {
            world.CreateObject(std::string(name) + "-a");
            world.CreateObject(std::string(name) + "-b");
        });
    }
    w.Scenes().LoadScene("first");
    GameObject& kept = w.CreateObject("kept");
    w.Scenes().DontDestroyOnLoad(kept);
    w.Scenes().LoadScene("second", LoadSceneMode::Additive);
    GameObject& inactive = w.CreateObject("inactive-root");  // into the active scene, "first"
    inactive.SetActive(false);
    // An object with a parent is not a root, so "child" appears in neither list.
    w.CreateObject("child", &kept);

    std::vector<std::string> names;
    // A callback that returns nothing cannot stop the walk, so every root is visited and the
    // answer is false. Inactive roots are included.
    EXPECT_FALSE(w.ForEachRoot([&](GameObject& root) { names.push_back(root.Name()); }));
    const std::vector<std::string> all = {"first-a", "first-b", "inactive-root", "second-a", "second-b", "kept"};
    EXPECT_EQ(names, all);

    // A walk that answers true stops there.
    names.clear();
    EXPECT_TRUE(w.ForEachRoot([&](GameObject& root) {
        names.push_back(root.Name());
        return root.Name() == "second-a";
    }));
    // The root that stopped the walk is itself listed, because its name is pushed before the
    // callback answers.
    const std::vector<std::string> upToStop = {"first-a", "first-b", "inactive-root", "second-a"};
    EXPECT_EQ(names, upToStop);
}
