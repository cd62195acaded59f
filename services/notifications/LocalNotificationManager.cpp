/*
 * Plans the configured reminders when the application loses focus and withdraws them at each focus
 * change. Awake loads the reminder list, Inject supplies the service, the on/off switch and the
 * clock, and OnApplicationFocus turns list entries into notifications through
 * ScheduleLocalNotification. The planned_ list mirrors what was handed to the service, so both are
 * cleared together.
 */
#include "services/notifications/LocalNotificationManager.h"

#include <cmath>
#include <ctime>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/content/Content.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/StaticState.h"

namespace QuenbyKids::Molari::Core::Services {
namespace {

std::string FormatLocal(std::chrono::local_seconds t) {
    using namespace std::chrono;
    const local_days day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> hms{t - day};
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(hms.hours().count()), static_cast<long long>(hms.minutes().count()),
                  static_cast<long long>(hms.seconds().count()));
    return text;
}

}  // namespace

std::chrono::local_seconds LocalNotificationManager::SystemLocalNow() {
    using namespace std::chrono;
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The tm fields count years from 1900 and months from 0, so both are shifted before the
    // calendar date is built.
    const local_days day{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                         std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return day + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
}

void LocalNotificationManager::Inject(std::shared_ptr<ILocalNotificationService> service, Switch enabled,
                                      LocalClock clock) {
    service_ = std::move(service);
    enabled_ = std::move(enabled);
    // An empty clock is replaced by the system one, so planning has a time source either way.
    clock_ = clock ? std::move(clock) : LocalClock(&SystemLocalNow);
}

void LocalNotificationManager::Awake() {
    GetWorld().Scenes().DontDestroyOnLoad(GetGameObject());
    Engine::Content* content = Brenk::StaticState::GetContent();
    std::shared_ptr<const LocalNotificationsInfo> info;
    // A missing content store and a missing resource both end in the warning below, and the
    // reminder list is then left as it was.
    if (content != nullptr) info = content->Load<LocalNotificationsInfo>(NOTIFICATIONS_CONFIG_NAME);
    if (info) {
        closeNotifications_ = info->Notifications;
    } else {
        Engine::Log::Warning(std::string("LocalNotificationManager: no resource ") + NOTIFICATIONS_CONFIG_NAME);
    }
}

void LocalNotificationManager::OnApplicationFocus(bool focused) {
    if (!service_) return;
    // Cancelling first, on gain and loss of focus alike, keeps a repeated loss of focus from
    // planning the same reminders twice.
    service_->CancelAllNotifications();
    planned_.clear();
    // An unset switch counts as off.
    if (focused || !enabled_ || !enabled_()) return;
    for (const LocalNotificationInfo& info : closeNotifications_) ScheduleLocalNotification(info);
}

void LocalNotificationManager::ScheduleLocalNotification(const LocalNotificationInfo& info, bool /*inMinutes*/) {
    if (!service_) return;
    const std::chrono::local_seconds now = clock_ ? clock_() : SystemLocalNow();
    LocalNotification notification(now);
    notification.id = info.Id;
    notification.title = GetWorld().GetApplication().Info().productName;
    notification.message = Brenk::LocalizationManager::GetString(info.LocalizationKey);
    // The three delays add up: 30 minutes, 1 hour and 1 day make 30 + 60 + 1440 = 1530 minutes,
    // which is 91800 seconds below.
    const double minutes = double(info.DelayMinuts) + 60.0 * double(info.DelayHours) + 1440.0 * double(info.DelayDays);
    notification.ScheduleFromDelay(std::chrono::seconds(std::llround(minutes * 60.0)), now);
    service_->ScheduleNotification(notification);
    Engine::Log::Info("Notification added '" + notification.message + "' delay = " + FormatLocal(notification.scheduleTime));
    // Moved only now, since the service call and the log line above still read the notification.
    planned_.push_back(std::move(notification));
}

}  // namespace QuenbyKids::Molari::Core::Services
