#include "engine/bridge/NativeBridge.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/bridge/DeviceNotificationStandIn.h"
#include "engine/bridge/NotificationStandIn.h"
#include "engine/bridge/ThrowingNativeBridge.h"
#include "engine/bridge/VibrationStandIn.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"

namespace {

using Engine::BridgeActivity;
using Engine::BridgeError;
using Engine::BridgeValue;

constexpr std::string_view kVibration = Engine::VibrationStandIn::kClassName;
constexpr std::string_view kNotification = Engine::NotificationStandIn::kClassName;

TEST(NativeBridgeTest, RoutesCallsToStandInsAndRecordsThem) {
    Engine::NativeBridge bridge({.packageName = "com.studio.game", .versionCode = 42});
    auto& vibration = bridge.AddStandIn(std::make_unique<Engine::VibrationStandIn>());
    EXPECT_TRUE(bridge.HasClass(kVibration));
    EXPECT_FALSE(bridge.HasClass("com.nowhere.Missing"));

    // Arguments are typed values, so the integer is spelled as std::int64_t; the bridge tells it
    // apart from a 32-bit one.
    bridge.Call(kVibration, "Vibrate", std::int64_t{50});
    bridge.Call(kVibration, "VibratePattern", std::vector<std::int64_t>{0, 100, 50, 100});
    bridge.Call(kVibration, "Stop");
    ASSERT_EQ(vibration.Calls().size(), 3u);
    EXPECT_EQ(vibration.Calls()[0].kind, Engine::VibrationCallKind::Vibrate);
    EXPECT_EQ(vibration.Calls()[0].milliseconds, 50);
    EXPECT_EQ(vibration.Calls()[1].pattern, (std::vector<std::int64_t>{0, 100, 50, 100}));
    EXPECT_EQ(vibration.Calls()[2].kind, Engine::VibrationCallKind::Stop);
    EXPECT_EQ(bridge.CallCount(kVibration, "Vibrate"), 1u);
    ASSERT_EQ(bridge.Calls().size(), 3u);
    EXPECT_EQ(bridge.Calls()[0].args[0], BridgeValue(std::int64_t{50}));

    EXPECT_EQ(bridge.PackageName(), "com.studio.game");
    EXPECT_EQ(bridge.VersionCode("com.studio.game"), 42);
    // Only the bridge's own package has a version here; asking about another one throws rather
    // than returning a default.
    EXPECT_THROW(bridge.VersionCode("com.other"), BridgeError);
    EXPECT_TRUE(std::holds_alternative<BridgeActivity>(bridge.CurrentActivity()));
}

// Each case breaks a single rule: the class, the method, the number of arguments, their type or
// their range. All of them must end in the same exception type.
TEST(NativeBridgeTest, BadCallsThrowLikeTheNativeRuntime) {
    Engine::NativeBridge bridge;
    auto& vibration = bridge.AddStandIn(std::make_unique<Engine::VibrationStandIn>());
    bridge.AddStandIn(std::make_unique<Engine::DeviceNotificationStandIn>());
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"unknown class", [&] { bridge.Call("com.nowhere.Missing", "Vibrate", std::int64_t{1}); }},
        {"unknown method", [&] { bridge.Call(kVibration, "Shake"); }},
        {"missing argument", [&] { bridge.Call(kVibration, "Vibrate"); }},
        {"wrong type", [&] { bridge.Call(kVibration, "Vibrate", std::string("50")); }},
        {"negative duration", [&] { bridge.Call(kVibration, "Vibrate", std::int64_t{-1}); }},
        {"negative pattern entry", [&] { bridge.Call(kVibration, "VibratePattern", std::vector<std::int64_t>{10, -5}); }},
        {"long where int expected", [&] {
             // The value 3 would fit a 32-bit integer, but the argument's type is compared and not
             // converted, so the 64-bit form is refused.
             bridge.Call(Engine::DeviceNotificationStandIn::kClassName, "CancelPendingNotification", std::int64_t{3});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.call(), BridgeError);
    }
    EXPECT_TRUE(vibration.Calls().empty());  // refused calls leave no trace on the device
    EXPECT_EQ(bridge.Calls().size(), std::size(cases));
}

TEST(NativeBridgeTest, DeviceNotificationCancelIsRecorded) {
    Engine::NativeBridge bridge;
    auto& device = bridge.AddStandIn(std::make_unique<Engine::DeviceNotificationStandIn>());
    bridge.Call(Engine::DeviceNotificationStandIn::kClassName, "CancelPendingNotification", std::int32_t{12});
    bridge.Call(Engine::DeviceNotificationStandIn::kClassName, "CancelPendingNotification", std::int32_t{7});
    EXPECT_EQ(device.Cancelled(), (std::vector<std::int32_t>{12, 7}));
}

TEST(ThrowingNativeBridgeTest, EveryNativeStepFails) {
    Engine::ThrowingNativeBridge present;
    EXPECT_TRUE(present.HasClass(kVibration));
    EXPECT_THROW(present.Call(kVibration, "Vibrate", std::int64_t{20}), BridgeError);
    EXPECT_THROW(present.CurrentActivity(), BridgeError);
    EXPECT_THROW(present.PackageName(), BridgeError);
    EXPECT_THROW(present.VersionCode("com.example.app"), BridgeError);
    // Only Call counts as an attempt. The three queries that threw around it leave the number at
    // 1.
    EXPECT_EQ(present.Attempts(), 1);
    // With false the class is reported as absent, yet calling it anyway still throws.
    Engine::ThrowingNativeBridge absent(false);
    EXPECT_FALSE(absent.HasClass(kNotification));
    EXPECT_THROW(absent.Call(kNotification, "initNotification", BridgeActivity{}, std::string("{}")), BridgeError);
}

class NotificationStandInTest : public ::testing::Test {
protected:
    Engine::LogCapture logs;
    Engine::Paths paths = Engine::Paths::Temporary("notifications");
    std::filesystem::path file = paths.persistentData / Engine::NotificationStandIn::kFileName;
    // The time is in milliseconds since 1970, like targetTime, so this stands at 1000 s after the
    // epoch.
    std::int64_t now = 1'000'000;

    std::unique_ptr<Engine::NotificationStandIn> Make() {
        return std::make_unique<Engine::NotificationStandIn>(Engine::NotificationStandInDef{file, [this] { return now; }});
    }
    static void Init(Engine::INativeStandIn& s, const std::string& json) {
        const BridgeValue args[] = {BridgeActivity{}, json};
        s.Call("initNotification", args);
    }
    static std::string List(Engine::INativeStandIn& s) {
        const BridgeValue args[] = {BridgeActivity{}};
        return std::get<std::string>(s.Call("getAllSavedNotificationsString", args));
    }
    static void CancelObsolete(Engine::INativeStandIn& s) {
        const BridgeValue args[] = {BridgeActivity{}};
        s.Call("cancelObsoleteNotifications", args);
    }
};

TEST_F(NotificationStandInTest, SavedNotificationsSurviveARestart) {
    {
        auto s = Make();
        Init(*s, R"({"id":12,"title":"Hi","message":"Come back","targetTime":86400000,"repeatRate":0,"intentInfo":"",)"
                 R"("sound":1,"visibleIcon":1,"url":"","backgroundName":"bg","smallIconName":"ic","styleName":"st"})");
        Init(*s, R"({"id":7,"title":"Daily","message":"Again","targetTime":2000,"repeatRate":86400000})");
        Init(*s, R"({"id":12,"title":"Hi 2","message":"Replaced","targetTime":90000000})");  // same id replaces
    }
    auto s = Make();
    // Three saves leave two entries because the second id 12 takes the place of the first, and id
    // 7 is now listed ahead of it.
    ASSERT_EQ(s->Saved().size(), 2u);
    EXPECT_EQ(s->Saved()[0].id, 7);
    EXPECT_EQ(s->Saved()[0].repeatRate, 86400000);
    EXPECT_EQ(s->Saved()[1].title, "Hi 2");
    // 2000 ms is two seconds past the epoch, and 90000000 ms is 25 hours, hence 01:00 on the
    // second day. The repeat part appears only for a repeating entry, and no line break follows
    // the last one.
    EXPECT_EQ(List(*s), "7 | Daily | Again | 1970-01-01 00:00:02 UTC | repeat 86400000 ms\n"
                        "12 | Hi 2 | Replaced | 1970-01-02 01:00:00 UTC");
}

// With the clock at 1000000, targets of 500 have passed and 5000000 has not. Entry 1 is dropped,
// while entry 3 has the same passed target but stays because it repeats.
TEST_F(NotificationStandInTest, CancelObsoleteDropsOnlyPassedOneShots) {
    auto s = Make();
    Init(*s, R"({"id":1,"title":"past","message":"","targetTime":500})");
    Init(*s, R"({"id":2,"title":"future","message":"","targetTime":5000000})");
    Init(*s, R"({"id":3,"title":"repeating","message":"","targetTime":500,"repeatRate":1000})");
    CancelObsolete(*s);
    ASSERT_EQ(s->Saved().size(), 2u);
    EXPECT_EQ(s->Saved()[0].id, 2);
    EXPECT_EQ(s->Saved()[1].id, 3);
    EXPECT_EQ(Make()->Saved().size(), 2u);  // and the file says so
}

TEST_F(NotificationStandInTest, MalformedNotificationsAreRefused) {
    auto s = Make();
    // The numeric cases sit at the edges: 5000000000 does not fit a 32-bit id, a target must be
    // above 0, and 18446744073709551615 is too large for a signed 64-bit time and would turn
    // negative if it were simply cast.
    const char* bad[] = {
        "not json",
        "[1,2]",
        R"({"id":"12","targetTime":1000})",
        R"({"id":5000000000,"targetTime":1000})",
        R"({"id":1,"targetTime":0})",
        R"({"id":1})",
        R"({"id":1,"targetTime":1000,"title":5})",
        R"({"id":1,"targetTime":-4})",
        R"({"id":1,"targetTime":18446744073709551615})",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        EXPECT_THROW(Init(*s, json), BridgeError);
    }
    const BridgeValue noActivity[] = {std::string("x"), std::string("{}")};
    EXPECT_THROW(s->Call("initNotification", noActivity), BridgeError);
    EXPECT_TRUE(s->Saved().empty());
    // A refused notification must not even create the file.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(NotificationStandInTest, AnUnreadableFileIsKeptAsideAndTheListStartsEmpty) {
    // The JSON is cut off in the middle of an entry, so the whole document fails to parse and no
    // entry can be saved from it.
    ASSERT_TRUE(Engine::AtomicFile::Write(file, "{\"notifications\": [ {\"id\": 3"));
    auto s = Make();
    EXPECT_TRUE(s->Saved().empty());
    EXPECT_TRUE(logs.Contains("unreadable", Engine::LogLevel::Error));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));

    // A bad entry among good ones costs only itself.
    ASSERT_TRUE(Engine::AtomicFile::Write(
        file, R"({"notifications":[{"id":1,"targetTime":10},{"id":"x","targetTime":10},{"id":2,"targetTime":20}]})"));
    // The middle entry has a string for its id and is skipped with a warning; the two around it
    // load.
    EXPECT_EQ(Make()->Saved().size(), 2u);
    EXPECT_TRUE(logs.Contains("skipped", Engine::LogLevel::Warning));
}

TEST_F(NotificationStandInTest, DeepNestingInTheFileOrAnArgumentIsRefusedBeforeAnyWalk) {
    // The brackets balance, so depth is the only thing wrong with this value. Code that recursed
    // once per level would go 100000 calls deep and could exhaust the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    ASSERT_TRUE(Engine::AtomicFile::Write(file, R"({"notifications": [{"id": 1, "title": )" + deep + "}]}"));
    auto s = Make();
    EXPECT_TRUE(s->Saved().empty());
    EXPECT_TRUE(logs.Contains("nested deeper than", Engine::LogLevel::Error));
    EXPECT_TRUE(logs.Contains(file.string(), Engine::LogLevel::Error));
    // The exception is caught by hand because the message matters too: it has to name the nesting,
    // not some other fault in the JSON.
    try {
        Init(*s, R"({"id": 2, "targetTime": 10, "title": )" + deep + "}");
        ADD_FAILURE() << "a deep argument was taken";
    } catch (const BridgeError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
    }
}

}  // namespace
