/*
 * Checks how a ModuleLog tags its lines and which it lets through: an info line is dropped while
 * the debug setting given at construction is off, and an error line is written regardless.
 */
#include "framework/services/ModuleLog.h"

#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "framework/services/BrenkSettings.h"

namespace {

using FrameworkTest::FrameworkHarness;

TEST(ModuleLogTest, OrdinaryLinesFollowTheDebugSwitchAndErrorsAlwaysShow) {
    FrameworkHarness h;
    const Brenk::ModuleLog log("SceneLoader", &Brenk::BrenkSettings::SceneLoaderDebug);
    log.Info("quiet");
    log.Error("broken");
    EXPECT_FALSE(h.Logs().Contains("quiet"));
    EXPECT_TRUE(h.Logs().Contains("SceneLoader ► broken", Engine::LogLevel::Error));
    // The log already exists here, so the setting must be read at each call and not copied at
    // construction.
    Brenk::BrenkSettings::settings().scene_loader_debug = true;
    log.Info("loud");
    EXPECT_TRUE(h.Logs().Contains("SceneLoader ► loud", Engine::LogLevel::Info));
}

TEST(ModuleLogTest, EditorMarksTheTagUp) {
    Engine::Testing::HarnessOptions options;
    options.platform.isEditor = true;
    FrameworkHarness h(options);
    const Brenk::ModuleLog log("SceneLoader", nullptr);
    EXPECT_EQ(log.Prefix(), "<color=#3fa9f5><b>SceneLoader</b></color> ► ");
}

}  // namespace
