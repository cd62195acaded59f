/*
 * Links AnalyticsManager to the SDK. Subscribe adds Log to the manager's handlers; Log chooses the
 * form of the call by event name, has Convert type the fields and passes the result to Send. Send
 * looks up the SDK for each event, so it may be set after subscribing, but events sent before then
 * are lost.
 */
#include "services/analytics/AnalyticsSdkSink.h"

#include "engine/analytics/IAnalyticsSdk.h"
#include "engine/base/Log.h"
#include "framework/services/AwakeStatic.h"
#include "framework/services/StaticState.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsSdk.h"
#include "services/analytics/AnalyticsText.h"

namespace Brenk::AnalyticsLog {
namespace {

bool g_subscribed = false;
// Limits the warning to one per reset, so a run without an SDK does not fill the log.
bool g_warnedNoSdk = false;
const bool g_registered = (StaticState::OnReset(&AnalyticsSdkSink::ResetStatic), true);

void Send(std::string_view name, const std::vector<Engine::AnalyticsParameter>& parameters) {
    Engine::IAnalyticsSdk* sdk = AnalyticsSdk::Get();
    if (sdk == nullptr) {
        if (!g_warnedNoSdk) Engine::Log::Warning(std::string(AnalyticsManager::kLogTag) + "no analytics SDK is set; events are dropped");
        g_warnedNoSdk = true;
        return;
    }
    sdk->LogEvent(name, parameters);
}

}  // namespace

void AnalyticsSdkSink::StaticAwake() {
    AwakeStatic::Done<AnalyticsSdkSink>();
    Subscribe();
}

void AnalyticsSdkSink::Subscribe() {
    (void)g_registered;
    // Spares a repeated log line and a second attempt to add the handler.
    if (g_subscribed) return;
    Engine::Log::Info(std::string(AnalyticsManager::kLogTag) + "SDK sink initialised");
    AnalyticsManager::AddOnLogEvent(&AnalyticsSdkSink::Log);
    g_subscribed = true;
}

bool AnalyticsSdkSink::IsSubscribed() { return g_subscribed; }

Engine::AnalyticsParameter AnalyticsSdkSink::Convert(std::string_view key, const AnalyticsValue& value) {
    Engine::AnalyticsParameter p{std::string(key), std::int64_t{0}};
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                p.value = std::int64_t{0};
            } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
                // Sent whole: a value beyond 32 bits is a valid 64-bit parameter, not a reason to drop the event.
                p.value = static_cast<std::int64_t>(v);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                p.value = static_cast<double>(v);
            } else {
                // Trimmed before the cut, so blanks do not use up the limit: three spaces followed
                // by 100 letters keep all 100 letters.
                p.value = std::string(AnalyticsText::Prefix(AnalyticsText::Trim(v), kMaxTextLength));
            }
        },
        value);
    return p;
}

void AnalyticsSdkSink::Log(const std::string& event, const AnalyticsFields* fields) {
    // The manager has already refused longer names; the cut matters when Log is called directly.
    const std::string name(AnalyticsText::Prefix(event, AnalyticsManager::kMaxNameLength));
    std::vector<Engine::AnalyticsParameter> parameters;
    // Any fields given with these two events are left out.
    if (name == "StartApplication" || name == "CloseApplication") {
        Send(name, parameters);
        return;
    }
    if (name == "LogScreen") {
        // A screen event without fields is not sent at all, whereas other events go out with an
        // empty parameter list.
        if (fields == nullptr || fields->Empty()) return;
        const AnalyticsValue* message = fields->Find(AnalyticsManager::kMessageField);
        // If other fields exist but the message is missing, the screen name is sent as empty text.
        parameters.push_back({std::string(Engine::IAnalyticsSdk::kScreenNameParameter),
                              message != nullptr ? AnalyticsFields::ToText(*message) : std::string()});
        parameters.push_back({std::string(Engine::IAnalyticsSdk::kScreenClassParameter), std::string(kScreenClass)});
        // The message has already gone out as the screen name, so it is not repeated. Fields
        // message="Shop" and coins=5 become the screen name "Shop", the class and coins=5.
        for (const auto& e : fields->Entries())
            if (e.key != AnalyticsManager::kMessageField) parameters.push_back(Convert(e.key, e.value));
        Send(Engine::IAnalyticsSdk::kScreenViewEvent, parameters);
        return;
    }
    if (fields != nullptr)
        for (const auto& e : fields->Entries()) parameters.push_back(Convert(e.key, e.value));
    Send(name, parameters);
}

// Clears the flags only; the handler itself goes when the manager clears its lists. If
// g_subscribed stayed true after that, Subscribe would return early and the sink would receive
// nothing more.
void AnalyticsSdkSink::ResetStatic() {
    g_subscribed = false;
    g_warnedNoSdk = false;
}

}  // namespace Brenk::AnalyticsLog
