/*
 * Works out when a delayed notification falls due, shifting night-time results to the morning.
 */
#include "services/notifications/LocalNotification.h"

namespace QuenbyKids::Molari::Core::Services {

void LocalNotification::ScheduleFromDelay(std::chrono::seconds delay, std::chrono::local_seconds now) {
    using namespace std::chrono;
    local_seconds t = now + delay;
    const local_days day = floor<days>(t);
    const auto hour = duration_cast<hours>(t - day).count();
    const local_seconds morning = day + hours(MINIMAL_HOUR_FOR_NOTIFY);
    // Whole hours are compared, so 19:59 stays; 18:30 plus 2 h is 20:30, hour 20, and moves to
    // 10:00 next day.
    if (hour > MAXIMAL_HOUR_FOR_NOTIFY) {
        t = morning + days(1);
    } else if (hour < MINIMAL_HOUR_FOR_NOTIFY) {
        t = morning;
    }
    scheduleTime = t;
}

}  // namespace QuenbyKids::Molari::Core::Services
