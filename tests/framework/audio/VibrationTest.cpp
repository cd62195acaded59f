// Vibration: the stored switch read once, the native calls on Android only,
// the failing plugin, and the events with the state in effect.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/bridge/NativeBridge.h"
#include "engine/bridge/ThrowingNativeBridge.h"
#include "engine/bridge/VibrationStandIn.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/audio/Vibration.h"
#include "tests/framework/services/FrameworkTestSupport.h"

namespace {

using Brenk::Vibration;

// Runs the vibration switch against bridges that record, throw or lack the class, on a harness
// whose platform is chosen here. `Vibration` keeps its state for the run and holds only a pointer
// to the bridge, so the fixture sets that pointer and takes it away again. Recorded calls show
// what reached the plugin, and the scoped listeners show which state the events announced.
Engine::Testing::HarnessOptions On(Engine::RuntimePlatform platform) {
    Engine::Testing::HarnessOptions options;
    options.platform.platform = platform;
    return options;
}

class VibrationTest : public ::testing::Test {
protected:
    explicit VibrationTest(Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android) : h(On(platform)) {
        standIn = &bridge.AddStandIn(std::make_unique<Engine::VibrationStandIn>());
        Vibration::SetBridge(&bridge);
    }
    // The bridge is a member and is destroyed after this body, so the static pointer to it has to
    // go first.
    ~VibrationTest() override { Vibration::SetBridge(nullptr); }

    FrameworkTest::FrameworkHarness h;
    Engine::NativeBridge bridge;
    Engine::VibrationStandIn* standIn = nullptr;
};

TEST_F(VibrationTest, CallsReachThePluginWhileEnabled) {
    EXPECT_TRUE(Vibration::IsEnabled()) << "on by default";
    Vibration::Vibrate(50);
    Vibration::VibratePattern({0, 100, 50, 100});
    Vibration::Cancel();
    // Ends the test on a wrong count, because the lines below index the calls.
    ASSERT_EQ(standIn->Calls().size(), 3u);
    EXPECT_EQ(standIn->Calls()[0].kind, Engine::VibrationCallKind::Vibrate);
    EXPECT_EQ(standIn->Calls()[0].milliseconds, 50);
    EXPECT_EQ(standIn->Calls()[1].pattern, (std::vector<std::int64_t>{0, 100, 50, 100}));
    EXPECT_EQ(standIn->Calls()[2].kind, Engine::VibrationCallKind::Stop);
}

TEST_F(VibrationTest, StoredOffIsReadOnceAndSilencesCalls) {
    // Has to come before the first question, since that is when the stored value is read.
    h.GetWorld().Prefs().SetInt("vibroEnabled", 0);
    EXPECT_FALSE(Vibration::IsEnabled());
    Vibration::Vibrate(50);
    EXPECT_TRUE(standIn->Calls().empty());
    h.GetWorld().Prefs().SetInt("vibroEnabled", 1);
    EXPECT_FALSE(Vibration::IsEnabled()) << "read once per run";

    Vibration::SetEnabled(true, false);
    EXPECT_TRUE(Vibration::IsEnabled());
    Vibration::SetEnabled(false, true);
    // The preference was set to 1 above, so a 0 here shows that this call wrote it.
    EXPECT_EQ(h.GetWorld().Prefs().GetInt("vibroEnabled", -1), 0);
}

TEST_F(VibrationTest, AFailingPluginTurnsVibrationOffForTheRunAndEventsSaySo) {
    Engine::ThrowingNativeBridge throwing;
    Vibration::SetBridge(&throwing);
    std::vector<bool> heard;
    auto listen = Vibration::OnVibroEnabled().ConnectScoped([&](bool on) { heard.push_back(on); });
    Vibration::Vibrate(50);
    EXPECT_EQ(Vibration::State(), Vibration::code_invalid);
    EXPECT_TRUE(h.Logs().Contains("Vibration: com.zaduzozozazu.nativevibration.Vibration class not found!"));
    Vibration::SetEnabled(true);
    // True was asked for, but after the failure the state in effect stays off, and that is what
    // listeners hear.
    EXPECT_EQ(heard, (std::vector<bool>{false})) << "the event tells the state in effect";
    EXPECT_FALSE(Vibration::IsEnabled());

    // Back to a working bridge, so the silence that follows comes from the remembered failure. It
    // also replaces the pointer to `throwing` before that local object goes away.
    Vibration::SetBridge(&bridge);
    Vibration::Vibrate(50);
    EXPECT_TRUE(standIn->Calls().empty()) << "no native call after a failure in this run";
}

TEST_F(VibrationTest, MissingClassIsInvalidWithoutACall) {
    Engine::ThrowingNativeBridge absent(false);
    Vibration::SetBridge(&absent);
    Vibration::Vibrate(10);
    EXPECT_EQ(Vibration::State(), Vibration::code_invalid);
}

class DesktopVibrationTest : public VibrationTest {
protected:
    // The platform goes through the base constructor because the harness is built with it and so
    // must know it from the start.
    DesktopVibrationTest() : VibrationTest(Engine::RuntimePlatform::LinuxDesktop) {}
};

TEST_F(DesktopVibrationTest, OffAndroidCallsDoNothingButTheSwitchWorks) {
    Vibration::Vibrate(50);
    EXPECT_TRUE(standIn->Calls().empty());
    std::vector<bool> heard;
    auto listen = Vibration::OnVibroEnabled().ConnectScoped([&](bool on) { heard.push_back(on); });
    Vibration::SetEnabled(false);
    Vibration::SetEnabled(true);
    // No plugin has failed here, so each event carries the value that was set.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace
