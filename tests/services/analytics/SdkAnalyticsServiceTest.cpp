/*
 * Checks the analytics service that puts the session number in front of every event's parameters
 * and passes the event on to the current SDK. The fixture gets the service from an injection
 * binder, which also supplies the session number model, while a recorder stands in as the SDK.
 * Failures of the SDK must end as warnings in the log, so the callers of LogEvent never have to
 * handle them. A logging-only service and the counting of sessions are tested on their own.
 */
#include "AnalyticsTestSupport.h"

#include <stdexcept>

#include "engine/analytics/IAnalyticsSdk.h"
#include "engine/core/World.h"
#include "engine/inject/InjectionBinder.h"
#include "engine/storage/Preferences.h"
#include "services/analytics/FakeAnalyticsService.h"
#include "services/analytics/SdkAnalyticsService.h"
#include "services/analytics/SessionNumberModel.h"

using namespace QuenbyKids::Molari::Core::Services;
using AnalyticsTest::Long;
using AnalyticsTest::Text;

namespace {

class SdkAnalyticsServiceTest : public ::testing::Test {
protected:
    SdkAnalyticsServiceTest() {
        // The binder lives only in this constructor; the shared pointer keeps the service alive
        // for the test.
        Engine::Inject::InjectionBinder binder;
        binder.Bind<ISessionNumberModel>().To<SessionNumberModel>().ToSingleton();
        binder.Bind<IAnalyticsService>().To<SdkAnalyticsService>().ToSingleton();
        service = binder.Get<IAnalyticsService>();
    }

    FrameworkTest::FrameworkHarness h;
    AnalyticsTest::RecordedSdk sdk;
    std::shared_ptr<IAnalyticsService> service;
};

// Fails on every event, to show that the service catches what the SDK throws.
class ThrowingSdk final : public Engine::IAnalyticsSdk {
public:
    void LogEvent(std::string_view, std::span<const Engine::AnalyticsParameter>) override {
        throw std::runtime_error("SDK unavailable");
    }
    void SetCollectionEnabled(bool) override {}
    bool CollectionEnabled() const override { return true; }
};

}  // namespace

TEST_F(SdkAnalyticsServiceTest, AnEventWithoutParametersStillCarriesTheSessionNumber) {
    service->LogEvent("play");
    ASSERT_EQ(sdk.Count(), 1u);
    EXPECT_EQ(sdk.Last().name, "play");
    ASSERT_EQ(sdk.Last().parameters.size(), 1u);
    EXPECT_EQ(sdk.Last().parameters[0].name, "session_number");
    // No session has been started yet, and the number is still 1 and not 0.
    EXPECT_EQ(Long(sdk.Last().parameters[0]), 1);
}

TEST_F(SdkAnalyticsServiceTest, ParametersFollowTheSessionNumberInOrderAndConverted) {
    // The service already exists when the number is stored, so a 4 in the event means it was read
    // no earlier than the logging.
    h.GetWorld().Prefs().SetInt(SessionNumberModel::kPrefsKey, 4);
    const AnalyticsParam params[] = {
        AnalyticsParam("pers", "bear"),
        AnalyticsParam("count", 3),
        AnalyticsParam("speed", 2.5f),
        AnalyticsParam("flag"),
    };
    service->LogEvent("pers_choose", params);
    ASSERT_EQ(sdk.Count(), 1u);
    const auto& p = sdk.Last().parameters;
    // Four parameters and the session number in front of them.
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(Long(p[0]), 4);
    EXPECT_EQ(p[1].name, "pers");
    EXPECT_EQ(Text(p[1]), "bear");
    EXPECT_EQ(p[2].name, "count");
    EXPECT_EQ(Long(p[2]), 3);
    ASSERT_TRUE(std::holds_alternative<double>(p[3].value));
    EXPECT_DOUBLE_EQ(std::get<double>(p[3].value), 2.5);
    EXPECT_EQ(p[4].name, "flag");
    // A parameter made from a name alone is sent with an empty text.
    EXPECT_EQ(Text(p[4]), "");
    EXPECT_TRUE(h.Logs().Contains("AnalyticsEvent (Name=count Type=Int IntValue=3 FloatValue=0 StringValue='')"));

    // The parameter log starts empty for the next event.
    service->LogEvent("again", std::span<const AnalyticsParam>(params, 1));
    // One parameter plus the session number; a log still holding the previous event's values would
    // give more.
    EXPECT_EQ(sdk.Last().parameters.size(), 2u);
}

TEST_F(SdkAnalyticsServiceTest, AnSdkFailureIsAWarningAndNeverReachesTheCaller) {
    ThrowingSdk broken;
    // Takes the recorder's place for the rest of the test, so the outcome is read from the log.
    Brenk::AnalyticsLog::AnalyticsSdk::Set(&broken);
    EXPECT_NO_THROW(service->LogEvent("play"));
    EXPECT_TRUE(h.Logs().Contains(
        "Failed to log analytics event:\n--------------\n SDK unavailable\n--------------------\nNo google servies on device?",
        Engine::LogLevel::Warning));
    // Having no SDK at all is handled like a failing one: a warning, and no exception.
    Brenk::AnalyticsLog::AnalyticsSdk::Set(nullptr);
    EXPECT_NO_THROW(service->LogEvent("play"));
    EXPECT_TRUE(h.Logs().Contains("no analytics SDK is set", Engine::LogLevel::Warning));
}

TEST_F(SdkAnalyticsServiceTest, FakeServiceOnlyLogsTheName) {
    FakeAnalyticsService fake;
    fake.LogEvent("play", std::span<const AnalyticsParam>{});
    EXPECT_TRUE(h.Logs().Contains("Fake Analytics: log event play"));
    // The recorder is installed here too, so an empty count shows that the fake passes nothing on.
    EXPECT_EQ(sdk.Count(), 0u);
}

TEST(SessionNumberModelTest, NewSessionsCountUpFromOne) {
    FrameworkTest::FrameworkHarness h;
    SessionNumberModel model;
    EXPECT_EQ(model.SessionNumber(), 1);
    model.OnStartNewSession();
    // The first session keeps the 1 that was readable before it began; only the second start
    // raises the number to 2.
    EXPECT_EQ(model.SessionNumber(), 1);
    model.OnStartNewSession();
    EXPECT_EQ(model.SessionNumber(), 2);
}
