/*
 * Checks, through a table of clock times and delays, that a reminder due outside ten in the
 * morning to just before eight in the evening is moved to the next ten o'clock.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "services/notifications/LocalNotification.h"

using namespace QuenbyKids::Molari::Core::Services;
using namespace std::chrono;

namespace {

constexpr local_days kDay = local_days{2026y / December / 27};

struct DaytimeCase {
    const char* name;
    minutes now;        // after midnight of kDay
    seconds delay;
    local_seconds expected;
};

}  // namespace

TEST(LocalNotificationTest, DelaysAreMovedIntoTheDaytimeWindow) {
    // 19:50 plus 15 minutes is 20:05, past the window, so it becomes 10:00 on the 28th; 23:00 plus
    // two hours is already the 28th and keeps that date.
    const DaytimeCase cases[] = {
        {"inside the window stays", 19h + 30min, 20min, kDay + 19h + 50min},
        {"twenty o'clock moves to the next morning", 19h + 50min, 15min, kDay + days(1) + 10h},
        {"after midnight moves to that morning", 23h, 2h, kDay + days(1) + 10h},
        {"early morning moves to ten", 8h, 30min, kDay + 10h},
        {"ten sharp stays", 9h + 59min, 1min, kDay + 10h},
        {"19:59:59 stays", 19h, 59min + 59s, kDay + 19h + 59min + 59s},
        {"days ahead keep their day", 12h, days(3), kDay + days(3) + 12h},
    };
    for (const auto& c : cases) {
        LocalNotification n(kDay + c.now);
        n.ScheduleFromDelay(c.delay, kDay + c.now);
        EXPECT_EQ(n.scheduleTime, c.expected) << c.name;
    }
}
