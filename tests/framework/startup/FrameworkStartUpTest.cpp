/*
 * Checks the start-up list that runs when the world boots its first scene: its order, the moment
 * the loader begins, and the switch that disables it. The fixture registers the scenes and the
 * start-up code before either test calls Boot.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/AwakeStatic.h"
#include "framework/startup/FrameworkStartUp.h"
#include "services/analytics/AnalyticsSdkSink.h"
#include "tests/framework/services/FrameworkTestSupport.h"

using Brenk::FrameworkStartUp;
using Brenk::SceneManagement::SceneLoaderBase;

namespace {

class FrameworkStartUpTest : public ::testing::Test {
protected:
    FrameworkStartUpTest() {
        for (const char* name : {"InitScene", "MainMenu"})
            h.GetWorld().Scenes().RegisterScene(name, [](Engine::World&, Engine::Scene&) {});
        FrameworkStartUp::Register(h.GetWorld());
    }
    // The switch is static and would outlast the test that turns it off, so it is restored for
    // whichever test runs next.
    ~FrameworkStartUpTest() override { Brenk::AwakeStatic::SetEnabled(true); }

    FrameworkTest::FrameworkHarness h;
};

}  // namespace

TEST_F(FrameworkStartUpTest, TheListRunsOnceTheZeroSceneIsInWithTheLoaderLast) {
    const auto list = FrameworkStartUp::List();
    ASSERT_GE(list.size(), 2u);
    // Only the two ends are pinned, so entries can be added between them without touching this
    // test.
    EXPECT_EQ(list.front().name, "AnalyticsSdkSink");
    EXPECT_EQ(list.back().name, "SceneLoaderBase");

    ASSERT_TRUE(h.GetWorld().Boot("InitScene"));
    EXPECT_TRUE(Brenk::AnalyticsLog::AnalyticsSdkSink::IsSubscribed());
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());  // the switch waits for the frame's end
    h.Step();
    ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
    // Without a settings file the defaults name the first scene.
    EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), SceneLoaderBase::first_scene());
}

TEST_F(FrameworkStartUpTest, StaticStartUpSwitchedOffSkipsEveryEntryQuietly) {
    Brenk::AwakeStatic::SetEnabled(false);
    ASSERT_TRUE(h.GetWorld().Boot("InitScene"));
    // Two frames pass, one more than the loader needs in the test above, so a late start would be
    // noticed too.
    h.Step(2);
    EXPECT_FALSE(Brenk::AnalyticsLog::AnalyticsSdkSink::IsSubscribed());
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(h.Logs().Count(Engine::LogLevel::Error), 0u);
}
