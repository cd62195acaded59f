#pragma once
// One planned local notification. Times are on the device's local clock; the
// daytime rule keeps every notification between 10:00 and 19:59.

#include <chrono>
#include <string>

namespace QuenbyKids::Molari::Core::Services {

class LocalNotification {
public:
    static constexpr int MINIMAL_HOUR_FOR_NOTIFY = 10;
    static constexpr int MAXIMAL_HOUR_FOR_NOTIFY = 19;

    // Scheduled for `now` until told otherwise.
    explicit LocalNotification(std::chrono::local_seconds now) : scheduleTime(now) {}

    void Schedule(std::chrono::local_seconds date) { scheduleTime = date; }
    // now + delay, moved to 10:00 of the same day when earlier than 10:00 and to
    // 10:00 of the next day when 20:00 or later.
    void ScheduleFromDelay(std::chrono::seconds delay, std::chrono::local_seconds now);

    std::string id;
    std::string title;
    std::string message;
    std::chrono::local_seconds scheduleTime;
};

}  // namespace QuenbyKids::Molari::Core::Services
