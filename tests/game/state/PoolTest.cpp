/*
 * Drives the object pool at two levels: Pool<Star> by itself, filled by hand with Despawn and
 * drained with Spawn, and StarPool, which builds copies from a template and reuses the ones given
 * back. Star counts the callbacks it gets, which is how a test tells an accepted return from a
 * refused one. The fixture makes its stars directly in the harness world, so a pool knows of a
 * star only after Despawn has been called with it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Content.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/RecordRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "game/state/PoolManager.h"

using namespace QuenbyKids::Molari::Core;

namespace {

class Star final : public Engine::Component, public IPoolObject {
public:
    void OnSpawn() override { ++spawns; }
    void OnDespawn() override { ++despawns; }
    void OnDespawnFailed() override { ++failures; }
    void Describe(Engine::FieldVisitor&) {}

    int spawns = 0;
    int despawns = 0;
    int failures = 0;
};

class StarPool final : public PoolManager<Star> {};

struct PoolFixture : ::testing::Test {
    PoolFixture() {
        // The name must equal the "type" string in the template JSON of the placement test.
        components.Add<Star>("Star");
        content = std::make_unique<Engine::Content>(harness.GetWorld(), components, records);
    }
    Star& MakeStar(const char* name) { return harness.GetWorld().CreateObject(name).AddComponent<Star>(); }

    Engine::Testing::Harness harness;
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    // Declared last, so it is destroyed first, while the world and both registries it was built
    // from still exist.
    std::unique_ptr<Engine::Content> content;
};

}  // namespace

TEST_F(PoolFixture, APoolOfSizeThreeKeepsTwoAndHandsThemOutOldestFirst) {
    Pool<Star> pool(3);
    Star& a = MakeStar("a");
    Star& b = MakeStar("b");
    Star& c = MakeStar("c");
    // Three stars exist in the world, yet the pool is empty: it does not look for objects by
    // itself.
    EXPECT_FALSE(pool.CanSpawn());
    EXPECT_EQ(pool.Spawn(), nullptr);
    pool.Despawn(a);
    pool.Despawn(b);
    // Size 3 leaves room for two waiting objects. With a and b inside, c is refused and gets
    // OnDespawnFailed instead of OnDespawn.
    EXPECT_FALSE(pool.CanDespawn());
    pool.Despawn(c);
    EXPECT_EQ(c.failures, 1);
    EXPECT_EQ(c.despawns, 0);
    EXPECT_EQ(pool.SpawnsCount(), 2);

    // First in, first out: a was returned before b. Each Spawn takes one away, and the call on the
    // emptied pool gives null.
    EXPECT_EQ(pool.Spawn(), &a);
    EXPECT_EQ(a.spawns, 1);
    EXPECT_EQ(pool.SpawnsCount(), 1);
    EXPECT_EQ(pool.Spawn(), &b);
    EXPECT_EQ(pool.Spawn(), nullptr);
}

TEST_F(PoolFixture, AnObjectDestroyedWhileWaitingIsNeverHandedOut) {
    Pool<Star> pool(50);
    Star& a = MakeStar("a");
    Star& b = MakeStar("b");
    pool.Despawn(a);
    pool.Despawn(b);
    // Nothing here tells the pool about the destruction, yet after the step its count drops from 2
    // to 1 and b comes out first.
    harness.GetWorld().Destroy(a.GetGameObject());
    harness.Step();
    EXPECT_EQ(pool.SpawnsCount(), 1);
    EXPECT_EQ(pool.Spawn(), &b);
}

TEST_F(PoolFixture, NewCopiesArePlacedByParentAndWorldPositionRule) {
    const auto source = Engine::ObjectTemplate::Parse(
        R"({"name": "Star", "position": [5, 6, 0], "components": [{"type": "Star"}]})", "Star", "Star.template.json");
    auto& world = harness.GetWorld();
    StarPool& manager = world.CreateObject("Pool").AddComponent<StarPool>();
    manager.SetContent(*content);
    EXPECT_EQ(manager.PoolSize(), 50);
    Engine::GameObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetPosition({100, 0, 0});

    Star* loose = manager.Spawn(source, {1, 2, 0}, 0.0f, nullptr, false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetGameObject().GetTransform().Position(), (Engine::Vec3{1, 2, 0}));

    // The parent stands at x = 100, so keeping world x = 1 means a local x of -99.
    Star* kept = manager.Spawn(source, {1, 2, 0}, 0.0f, &parent, true);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetGameObject().Parent(), &parent);
    EXPECT_EQ(kept->GetGameObject().GetTransform().Position(), (Engine::Vec3{1, 2, 0}));

    // With the flag false under a parent, the asked {1, 2, 0} is not used and the template's own
    // position becomes the local one.
    Star* local = manager.Spawn(source, {1, 2, 0}, 0.0f, &parent, false);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->GetGameObject().GetTransform().LocalPosition(), (Engine::Vec3{5, 6, 0}));

    // A despawned copy comes back at the asked placement, under the asked parent.
    manager.Despawn(*loose);
    Star* again = manager.Spawn(source, {7, 8, 0}, 0.0f, &parent, true);
    EXPECT_EQ(again, loose);
    // One call over two spawns of the same object: OnSpawn tells of reuse, not of the first
    // creation.
    EXPECT_EQ(again->spawns, 1);
    EXPECT_EQ(again->GetGameObject().Parent(), &parent);
    EXPECT_EQ(again->GetGameObject().GetTransform().Position(), (Engine::Vec3{7, 8, 0}));
}
