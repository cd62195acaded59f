/*
 * Waits a few seconds after waking, then picks a text, works out tomorrow's local time and lets
 * the embedded NativeNotifications builder send the result. Awake arranges the delayed call and
 * Build does the work; Build is public and can also be called directly. For repeating
 * notifications, Build first consults the preferences, which hold the drawn id and the mark that
 * it was already built.
 */
#include "services/notifications/NotificationBuilder.h"

#include <ctime>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/storage/Preferences.h"
#include "framework/services/DelayedCallHandler.h"

namespace Brenk {
namespace {

// Local midnight of the day `nowMillis` falls on, plus one day and `minutes`.
std::chrono::system_clock::time_point TomorrowAt(std::int64_t nowMillis, std::int64_t minutes) {
    // Whole seconds are enough, as the time of day is replaced below.
    std::time_t now = static_cast<std::time_t>(nowMillis / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 0;
    // Minutes past 59 are left for mktime to carry over: 570 becomes 09:30. A day past the month's
    // end is carried the same way, so October 32 becomes November 1.
    local.tm_min = static_cast<int>(minutes);
    local.tm_sec = 0;
    local.tm_mday += 1;
    // A negative value makes mktime decide whether daylight saving applies tomorrow, rather than
    // reusing today's setting.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace

void NotificationBuilder::Awake() {
    if (!awakeBuild || GetWorld().GetApplication().Platform() != Engine::RuntimePlatform::Android) return;
    // The delayed call holds a reference that is checked when it fires, so an object destroyed
    // during the wait is skipped.
    Engine::Ref<NotificationBuilder> self = SelfRef<NotificationBuilder>();
    DelayedCallHandler::DelayedCallScaled(
        Action::From([self] {
            if (NotificationBuilder* builder = self.Get()) builder->Build();
        }),
        kAwakeDelaySeconds, true);
}

void NotificationBuilder::Build() {
    Engine::Preferences& prefs = GetWorld().Prefs();
    if (info.repeatRate != 0) {
        // A drawn id is kept per object, so the guard below matches on the next run too.
        if (info.id == -1) {
            // The key uses the object's name, so renaming the object leads to a new draw, and
            // objects with equal names share one id.
            const std::string idKey = std::string(kDrawnIdPrefix) + GetGameObject().Name();
            info.id = prefs.GetInt(idKey, -1);
            if (info.id == -1) {
                info.id = NativeNotifications::RandomId();
                prefs.SetInt(idKey, info.id);
            }
        }
        const std::string key = std::string(kBuiltPrefix) + std::to_string(info.id);
        // With id 120 the key is "BuildNotify_120". One-time notifications skip this whole block
        // and are sent on each Build.
        if (prefs.HasKey(key)) return;
        prefs.SetString(key, "1");
    }
    const LocalizedNotify* text = SelectText(GetWorld().GetApplication().Info().systemLanguage);
    if (text == nullptr) {
        Engine::Log::Error("NotificationBuilder: localized text for not found.");
        return;
    }
    // The minutes are read first, then the same field is overwritten with the absolute time in
    // milliseconds.
    info.TargetTime(TomorrowAt(NativeNotifications::NowMillis(), info.targetTime));
    info.title = text->title;
    info.message = text->message;
    info.Build();
}

const NotificationBuilder::LocalizedNotify* NotificationBuilder::SelectText(std::string_view language) const {
    for (const auto& entry : localizedText)
        if (entry.lang == language) return &entry;
    for (const auto& entry : localizedText)
        if (entry.lang == "English") return &entry;
    return localizedText.empty() ? nullptr : &localizedText.front();
}

}  // namespace Brenk
