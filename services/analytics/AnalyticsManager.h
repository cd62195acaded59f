#pragma once
// The framework's analytics path: checks event names, logs a screen event on
// every change of the active scene and "StartApplication" once (on the frame
// after its first use), and hands each event to its subscribers, only on Android
// or iOS. Subscribers are the SDK sink; a subscriber's error is logged and never
// reaches the caller. Static for one World; events are logged on the main
// thread, subscribing is safe from any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsFields.h"
#include "services/analytics/AtomicHandlerList.h"

namespace Engine {
class Scene;
}

namespace Brenk {

class AnalyticsManager {
public:
    static constexpr std::string_view kLogTag = "Analytics ► ";
    static constexpr std::size_t kMaxNameLength = 40;
    static constexpr std::string_view kMessageField = "message";

    // (event name, fields or nullptr)
    using EventHandler = Delegate<const std::string&, const AnalyticsFields*>;
    // (screen name, which a handler may change; the new active scene)
    using ScreenViewHandler = Delegate<std::string&, Engine::Scene*>;

    // ---- Subscribers
    static bool AddOnLogEvent(const EventHandler& handler);
    static bool RemoveOnLogEvent(const EventHandler& handler);
    static bool AddOnScreenViewLog(const ScreenViewHandler& handler);
    static bool RemoveOnScreenViewLog(const ScreenViewHandler& handler);

    // Appended to screen names ("_" and the number) while above 0.
    static std::int32_t game_mode;

    // ---- Logging (main thread)
    // A name must have 1..40 characters; `fields` may be null.
    static void Log(std::string_view event_name, const AnalyticsFields* fields = nullptr);
    static void Log(std::string_view event_name, const AnalyticsFields& fields) { Log(event_name, &fields); }
    // Fields {"message": value}; none when `value` is empty.
    static void Log(AnalyticsEvents event_name, std::string_view value);
    // Fields {field_name: value}.
    static void Log(AnalyticsEvents event_name, std::string_view field_name, AnalyticsValue value);

    // "key:value" per field, joined by ";", in field order; empty for none.
    static std::string ConvertFieldsToString(const AnalyticsFields* fields);

    // Forgets subscribers and start-up (the World's teardown and tests).
    static void ResetStatic();

private:
    static void EnsureStarted();
    static void OnActiveSceneChanged(Engine::Scene* current, Engine::Scene* next);
};

}  // namespace Brenk
